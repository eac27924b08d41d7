import QtQuick
import Tavrel

// The rosette that ends a verse on a mushaf page, with the verse number (trimmed) at its centre,
// shrunk to the inner disc when it is wider.
Item {
    id: root

    property string label
    property real size: 26
    readonly property string shownLabel: label.trim()

    implicitHeight: size
    implicitWidth: size

    RosetteShape {
        anchors.centerIn: parent
        color: Theme.gold
        height: root.size
        width: root.size
    }

    Text {
        // The inner disc has a radius of 0.78 × 0.46 of the size; digits fill about 70 % of the
        // line's height.
        readonly property real inkDiagonal: Math.hypot(implicitWidth, implicitHeight * 0.7)
        readonly property real room: 2 * 0.78 * 0.46 * root.size

        anchors.centerIn: parent
        color: Theme.goldText
        font: Theme.monoFont(root.size * 0.42, 700)
        horizontalAlignment: Text.AlignHCenter
        lineHeight: 1.0
        scale: inkDiagonal > room ? room / inkDiagonal : 1
        text: root.shownLabel
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        visible: root.shownLabel !== ""

        LayoutMirroring.enabled: false
    }
}
