import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The mosque-mode switch: plain while off; framed and washed in gold while on, when adhans are
// silent and the recitation is paused. The whole row toggles it.
AbstractButton {
    id: tile

    property bool on: false

    signal toggledTo(bool on)

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Math.max(Theme.listRowHeightLarge, texts.implicitHeight + 2 * Theme.space3)

    Accessible.checkable: true
    Accessible.checked: on
    Accessible.description: help.text
    Accessible.name: L10n.t("mosqueMode")
    Accessible.role: Accessible.CheckBox
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    onClicked: toggledTo(!on)

    background: Rectangle {
        border.color: tile.visualFocus ? Theme.focusRing : tile.on ? Theme.goldControl : Theme.outline
        border.width: tile.visualFocus ? 2 : 1
        color: tile.on ? Theme.goldFill : tile.pressed ? Theme.pressedFill : tile.hovered ? Theme.hoverFill : "transparent"
        radius: Theme.cardRadius
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        Icon {
            id: icon

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: tile.on ? Theme.goldText : Theme.muted
            name: tile.on ? "do_not_disturb_on" : "do_not_disturb_off"
            size: Theme.iconSize
        }

        Column {
            id: texts

            anchors.left: icon.right
            anchors.leftMargin: Theme.space4
            anchors.right: toggle.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceHalf

            Text {
                objectName: "shalat-mosque-title"
                color: tile.on ? Theme.goldText : Theme.text
                font.family: Theme.bodyMedium.font.family
                font.pixelSize: Theme.bodyMedium.font.pixelSize
                font.weight: tile.on ? Font.Bold : Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                text: tile.on ? L10n.t("mosqueModeOn") : L10n.t("mosqueMode")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                id: help

                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                text: tile.on ? L10n.t("mosqueModeOffHelp") : L10n.t("mosqueModeOff")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        ToggleSwitch {
            id: toggle

            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            checked: tile.on
            focusPolicy: Qt.NoFocus

            onToggled: {
                checked = Qt.binding(() => tile.on);
                tile.toggledTo(!tile.on);
            }
        }
    }
}
