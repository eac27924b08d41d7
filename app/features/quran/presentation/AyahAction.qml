import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The small round icon button of an ayah card: a 16-pixel icon inside a 6-pixel margin, its label
// as tooltip and accessible name. With a long-press action the tooltip opens only on hover after
// a pause, so that a long press reaches the action.
AbstractButton {
    id: button

    property string iconName
    property string label
    property color color: Theme.goldText
    property bool filledIcon: false
    property bool hasLongPress: false

    signal longPressed

    activeFocusOnTab: true
    readonly property real buttonSize: 28
    height: buttonSize
    hoverEnabled: true
    width: buttonSize

    Accessible.name: label
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    ToolTip.delay: hasLongPress ? 1200 : 600
    ToolTip.text: label
    ToolTip.visible: hovered && !pressed && label !== ""
    onPressAndHold: if (hasLongPress)
        longPressed()

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: button.visualFocus ? 2 : 0
        color: button.pressed || button.hovered ? Theme.splash : "transparent"
        radius: width / 2
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            color: button.color
            filled: button.filledIcon
            name: button.iconName
            size: 16
        }
    }
}
