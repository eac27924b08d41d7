import QtQuick
import Tavrel

// The custom reminders screen with a new reminder's form open, for screenshots:
// tools/screenshot --page qrc:/Tavrel/features/notifications/presentation/ReminderFormPreview.qml
//   --custom-reminders 3 --delay 900
Rectangle {
    id: page

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: AppFrame.rtl
    color: Theme.canvas

    CustomRemindersScreen {
        id: screen

        anchors.fill: parent
    }

    Timer {
        interval: 200
        running: true

        onTriggered: screen._openForm(null)
    }
}
