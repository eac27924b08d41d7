import QtQuick
import Tavrel

// An eight-pointed star with its label (the child) centred over it.
Item {
    id: root

    property color color: Theme.gold
    default property alias label: holder.data
    property real size: 56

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

        anchors.centerIn: parent
        height: childrenRect.height
        width: childrenRect.width
    }
}
