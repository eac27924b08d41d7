import QtQuick
import Tavrel

// The notifications screen with the charity reminder's minutes sheet open, for screenshots:
// tools/screenshot --page qrc:/Tavrel/features/notifications/presentation/MinutesSheetPreview.qml
//   --place "-6.2,106.85,Jakarta" --delay 900
Rectangle {
    id: page

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: AppFrame.rtl
    color: Theme.canvas

    NotificationsScreen {
        anchors.fill: parent
    }

    DailyRemindersModel {
        id: daily
    }

    Timer {
        interval: 200
        running: true

        onTriggered: Sheets.open(page, "qrc:/Tavrel/features/notifications/presentation/MinutesSheet.qml", {
                "minuteChoices": daily.minuteChoices("sedekah"),
                "dayChoices": daily.sedekahDayChoices(),
                "keyPrefix": "daily"
            })
    }
}
