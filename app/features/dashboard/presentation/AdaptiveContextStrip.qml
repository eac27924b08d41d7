import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The one-line card under the home header: what is special about this moment of the calendar or
// the week, in the accent colour; a tap opens `route`. When `remindKind` is set the daily
// reminder's chip follows the text.
AbstractButton {
    id: strip

    property string iconName
    property string label
    property string route
    property string remindKind

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Math.max(44, row.implicitHeight + 20)
    implicitWidth: Theme.cardMinWidth
    objectName: "home-context-strip"

    Accessible.name: label
    Accessible.role: Accessible.Link
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: strip.visualFocus ? Theme.focusRing : Theme.accentOutline
        border.width: strip.visualFocus ? 2 : 1
        color: strip.hovered ? Theme.accentFillHover : Theme.accentFill
        radius: Theme.cardRadius
    }
    // The content names its parts (ids), so it is built at once: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        Row {
            id: row

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space2

            Icon {
                id: icon

                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: strip.iconName
                size: 18
            }

            Text {
                id: text

                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                font: Theme.scriptFont(Theme.bodyMedium, strip.label)
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.2
                text: strip.label
                textFormat: Text.PlainText
                width: row.width - icon.width - (chip.visible ? chip.width + row.spacing : 0) - chevron.width - row.spacing * 2
                wrapMode: Text.Wrap
            }

            // The daily reminder the moment invites (none for most strips); the chip hides itself
            // while that reminder is on, and but for bedtime without a saved place.
            RemindMeChip {
                id: chip

                anchors.verticalCenter: parent.verticalCenter
                kind: strip.remindKind
                label: L10n.t("remindMe")
            }

            Icon {
                id: chevron

                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: "chevron_right"
                size: 18
            }
        }
    }

    onClicked: AppRouter.push(route)
}
