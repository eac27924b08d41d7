import QtQuick
import Tavrel

// An eight-pointed star with its label (the child) centred over it. A label wider than the
// star's inner circle is shrunk to fit inside it, so it never runs into the points.
Item {
    id: root

    property color color: Theme.gold
    default property alias label: holder.data
    property real size: 56
    // The circle inside the star's edges: the points reach 0.46 of the size, the notches 0.6 of
    // that, and the edges between them pass 0.458 of the point radius from the centre.
    readonly property real innerRadius: size * 0.46 * 0.458

    implicitHeight: size
    implicitWidth: size

    StarShape {
        anchors.centerIn: parent
        color: root.color
        height: root.size
        width: root.size
    }

    Item {
        id: holder

        // Digits fill about 70 % of a text line's height; their box keeps a tenth of the circle free.
        readonly property real inkDiagonal: Math.hypot(width, height * 0.7)

        anchors.centerIn: parent
        height: childrenRect.height
        scale: inkDiagonal > 1.8 * root.innerRadius ? 1.8 * root.innerRadius / inkDiagonal : 1
        width: childrenRect.width
    }
}
