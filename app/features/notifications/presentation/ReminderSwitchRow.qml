import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One reminder in a framed list: title, subtitle, switch, and a rule below unless it is the last.
// A blocked row (it needs prayer times and no place is saved) is drawn inactive and takes no tap;
// its switch only moves from on to off. `keyPrefix` names the row ("<prefix>-<kind>") and its
// switch ("<prefix>-switch-<kind>").
ItemDelegate {
    id: row

    required property var reminder
    property string keyPrefix: "daily"
    property bool last: false
    // The switch's element key.
    property string switchName: row.keyPrefix + "-switch-" + row.reminder.kind
    readonly property bool blocked: row.reminder.blocked
    readonly property bool tappable: row.reminder.tap !== ""

    signal switched(bool on)
    // A tap on a row that has something to open (a sheet or the time picker).
    signal opened

    objectName: row.keyPrefix + "-" + row.reminder.kind
    bottomPadding: Theme.space3
    enabled: true
    focusPolicy: row.tappable ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: row.tappable
    leftPadding: Theme.space4
    rightPadding: Theme.space3
    topPadding: Theme.space3
    width: parent ? parent.width : 0
    Accessible.description: row.reminder.subtitle
    Accessible.name: row.reminder.title

    onClicked: {
        if (row.tappable)
            row.opened();
    }

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: row.visualFocus ? 2 : 0
        color: row.tappable && row.hovered ? Theme.highlight : "transparent"
        radius: Theme.cardRadius

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.border
            height: 1
            visible: !row.last
            width: parent.width
        }
    }
    contentItem: RowContent {
        owner: row
    }

    component RowContent: Row {
        id: content

        required property var owner

        spacing: Theme.space3

        Column {
            anchors.verticalCenter: parent.verticalCenter
            opacity: content.owner.blocked ? 0.6 : 1
            spacing: Theme.spaceHalf
            width: parent.width - toggle.width - parent.spacing

            Text {
                color: Theme.text
                font: Theme.titleMedium.font
                horizontalAlignment: Text.AlignLeft
                text: content.owner.reminder.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: Theme.bodySmall.lineHeight
                text: content.owner.reminder.subtitle
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        ToggleSwitch {
            id: toggle

            objectName: content.owner.switchName
            anchors.verticalCenter: parent.verticalCenter
            checked: content.owner.reminder.on
            // Blocked: only a reminder that is on can still be switched off.
            enabled: !content.owner.blocked || content.owner.reminder.on
            Accessible.name: content.owner.reminder.title

            onToggled: {
                const on = toggle.checked;
                // The stored value decides; the model's rows put the switch back when nothing changed.
                toggle.checked = Qt.binding(() => content.owner.reminder.on);
                content.owner.switched(on);
            }
        }
    }
}
