import QtQuick
import Tavrel

// The small ornamental rule of the reading screens: two thin gold lines sharing the width equally,
// a gold dot between them, 14 pixels high. Set its width.
Item {
    id: divider

    readonly property real lineWidth: Math.max(0, (width - 20) / 2)

    implicitHeight: 14
    implicitWidth: 80

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.tertiary
        height: 1
        opacity: 0.35
        width: divider.lineWidth
        x: 0
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.tertiary
        height: 4
        radius: 2
        width: 4
        x: divider.lineWidth + 8
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.tertiary
        height: 1
        opacity: 0.35
        width: divider.lineWidth
        x: divider.lineWidth + 20
    }
}
