import QtQuick
import Tavrel

// The small ornamental rule of the reading screens: two thin gold lines sharing the width equally,
// a gold dot between them, 14 pixels high. Set its width.
Item {
    id: divider

    readonly property real lineWidth: Math.max(0, (width - 20) / 2)

    implicitHeight: Theme.space4
    implicitWidth: Theme.space10 * 2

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
        height: Theme.space1
        radius: height / 2
        width: Theme.space1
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
