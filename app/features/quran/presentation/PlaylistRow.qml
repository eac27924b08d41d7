import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A row of the add-to-playlist sheets: a tick box (tickable rows) or an icon, a title and a
// subtitle. Plain text only: playlist names are never read as markup.
ItemDelegate {
    id: row

    property string iconName: "queue_music"
    property string subtitle: ""
    // A tick box instead of the icon; `ticked` follows the data (a tap only reports `clicked`).
    property bool tickable: false
    property bool ticked: false

    Accessible.checkable: tickable
    Accessible.checked: ticked
    Accessible.description: subtitle
    Accessible.name: text
    height: Math.max(56, texts.implicitHeight + 16)
    opacity: enabled ? 1 : 0.55
    width: parent ? parent.width : 0

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: row.visualFocus ? 2 : 0
        color: row.hovered && row.enabled ? Theme.splash : "transparent"
        radius: Theme.radiusControl
    }
    // The content names its parts, so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        Rectangle {
            id: box

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            border.color: row.ticked ? Theme.primary : Theme.controlBorder
            border.width: Theme.strokeBold
            color: row.ticked ? Theme.primary : "transparent"
            height: Theme.iconSizeMedium
            radius: Theme.radiusSmall
            visible: row.tickable
            width: Theme.iconSizeMedium

            Icon {
                anchors.centerIn: parent
                color: Theme.onAccent
                name: "check"
                size: 16
                visible: row.ticked
            }
        }

        Icon {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            color: row.enabled ? Theme.primary : Theme.muted
            name: row.iconName
            visible: !row.tickable
        }

        Column {
            id: texts

            anchors.left: parent.left
            anchors.leftMargin: Theme.space10
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceHalf

            Text {
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.scriptFont(Theme.optionLabel, text)
                horizontalAlignment: Text.AlignLeft
                text: row.text
                textFormat: Text.PlainText
                width: parent.width
            }

            Text {
                color: Theme.muted
                font: Theme.optionDescription.font
                horizontalAlignment: Text.AlignLeft
                text: row.subtitle
                textFormat: Text.PlainText
                visible: row.subtitle !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }
}
