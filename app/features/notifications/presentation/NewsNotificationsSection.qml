import QtQuick
import Tavrel

// The announcements switch, on unless the user turned it off; switching on refreshes them at once.
Column {
    id: section

    objectName: "news-section"
    spacing: Theme.space4
    visible: vm.loaded
    width: parent ? parent.width : 0

    NewsNotificationsModel {
        id: vm

        onMessage: (text, durationMs) => RootMessenger.show(text, durationMs)
    }

    Text {
        color: Theme.muted
        font: Theme.scriptFont(Theme.kicker, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("newsNotifKicker")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Rectangle {
        border.color: Theme.border
        color: Theme.cardSurface
        height: newsRow.implicitHeight
        radius: Theme.cardRadius
        width: parent.width

        ReminderSwitchRow {
            id: newsRow

            keyPrefix: "news"
            last: true
            objectName: "news-row"
            reminder: ({
                    "kind": "",
                    "title": L10n.t("newsNotifTitle"),
                    "subtitle": L10n.t("newsNotifHint"),
                    "on": vm.enabled,
                    "blocked": false,
                    "tap": ""
                })
            switchName: "news-switch"

            onSwitched: on => vm.setEnabled(on)
        }
    }
}
