import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One custom reminder ("reminder-<id>"): its name, the time and days below, a switch at the end.
// A tap opens it; a swipe towards the start asks to delete it (the row stays until the store has
// deleted it).
SwipeRevealRow {
    id: row

    // {id, name, time, days, enabled}
    required property var reminder
    property bool last: false

    signal switched(bool on)

    objectName: "reminder-" + row.reminder.id
    revealLabel: L10n.t("delete")
    text: row.reminder.name

    contentItem: RowContent {
        owner: row
    }

    component RowContent: Item {
        id: content

        required property var owner

        implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight) + 24

        Column {
            id: texts

            anchors.left: parent.left
            anchors.leftMargin: Theme.space5
            anchors.right: toggle.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceHalf

            Text {
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.titleMedium.font
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 2
                text: content.owner.reminder.name
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                elide: Text.ElideRight
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                // The time reads left to right inside Arabic text, and the line starts at the right
                // there (a right-to-left mark, since the isolated time holds no letter to tell).
                text: (content.owner.mirrored ? "\u200F" : "") + Bidi.isolate(content.owner.reminder.time) + (content.owner.reminder.days !== "" ? " · " + content.owner.reminder.days : "")
                textFormat: Text.PlainText
                width: parent.width
            }
        }

        ToggleSwitch {
            id: toggle

            objectName: "reminder-switch-" + content.owner.reminder.id
            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            checked: content.owner.reminder.enabled
            Accessible.name: content.owner.reminder.name

            onToggled: {
                const on = toggle.checked;
                toggle.checked = Qt.binding(() => content.owner.reminder.enabled);
                content.owner.switched(on);
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.border
            height: 1
            visible: !content.owner.last
            width: parent.width
        }
    }
}
