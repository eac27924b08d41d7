import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A rounded button of the sheets and dialogs: filled (the primary action) or outlined, with an
// optional leading icon. Return and Space activate it; keyboard focus shows the focus ring.
AbstractButton {
    id: button

    property bool filled: false
    property string iconName: ""

    Accessible.name: text
    Accessible.role: Accessible.Button
    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Theme.fieldHeight
    implicitWidth: label.implicitWidth + (iconName !== "" ? 28 : 0) + leftPadding + rightPadding
    leftPadding: Theme.space4
    opacity: enabled ? 1 : 0.5
    rightPadding: Theme.space4

    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: button.visualFocus ? Theme.focusRing : button.filled ? "transparent" : Theme.controlBorder
        border.width: button.visualFocus ? 2 : button.filled ? 0 : 1
        color: button.filled ? Theme.filledButtonBackground : (button.hovered ? Theme.splash : "transparent")
        radius: height / 2
    }
    // The content names its parts, so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: Theme.space2

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: label.color
                name: button.iconName
                size: 20
                visible: button.iconName !== ""
            }

            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                color: button.filled ? Theme.filledButtonForeground : Theme.primary
                elide: Text.ElideRight
                font: Theme.scriptFont(Theme.buttonLabel, text)
                text: button.text
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, button.width - button.leftPadding - button.rightPadding - (button.iconName !== "" ? 28 : 0))
            }
        }
    }
}
