import QtQuick
import Tavrel

// The notifications screen with the sheet of one prayer open, for screenshots:
// tools/screenshot --page qrc:/Tavrel/features/notifications/presentation/PrefSheetPreview.qml
//   --place "-6.2,106.85,Jakarta" --delay 800
Rectangle {
    id: page

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: AppFrame.rtl
    color: Theme.canvas

    NotificationsScreen {
        id: screen

        anchors.fill: parent
    }

    Timer {
        interval: 200
        running: true

        onTriggered: screen._editPref("maghrib")
    }
}
