import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A round icon button for a screen header's actions, in the muted colour, with a tooltip and a
// screen-reader name from `label`.
AbstractButton {
    id: button

    property string iconName
    property string label
    property color iconColor: Theme.muted
    property bool iconFilled: false

    activeFocusOnTab: true
    height: Theme.controlHeight
    hoverEnabled: true
    width: Theme.controlHeight

    Accessible.name: label
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    ToolTip.delay: 600
    ToolTip.text: label
    ToolTip.visible: hovered && label !== ""

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: button.visualFocus ? 2 : 0
        color: button.hovered ? Theme.splash : "transparent"
        radius: width / 2
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            color: button.iconColor
            filled: button.iconFilled
            name: button.iconName
        }
    }
}
