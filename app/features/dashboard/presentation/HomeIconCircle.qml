import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A header button of the home: a 16-pixel icon in a 36-pixel circle with a 1-pixel ring, inside a
// 48 by 48 tap area, with the label as tooltip and screen-reader name. `toggled` (when set to a
// bool) makes it a toggle that announces its state.
AbstractButton {
    id: button

    property string iconName
    property string label
    property color iconColor: Theme.muted
    property color ringColor: Theme.outline
    property var toggled: undefined

    activeFocusOnTab: true
    checkable: false
    checked: toggled === true
    height: Theme.controlHeightLarge
    hoverEnabled: true
    width: Theme.controlHeightLarge

    Accessible.checkable: typeof toggled === "boolean"
    Accessible.checked: toggled === true
    Accessible.name: label
    Accessible.role: typeof toggled === "boolean" ? Accessible.CheckBox : Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    ToolTip.delay: 600
    ToolTip.text: label
    ToolTip.visible: hovered && label !== ""

    background: Item {
        Rectangle {
            anchors.centerIn: parent
            border.color: button.visualFocus ? Theme.focusRing : button.ringColor
            border.width: button.visualFocus ? 2 : 1
            color: button.hovered ? Theme.splash : "transparent"
            height: Theme.iconButtonSize
            radius: height / 2
            width: Theme.iconButtonSize
        }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            color: button.iconColor
            name: button.iconName
            size: 16
        }
    }
}
