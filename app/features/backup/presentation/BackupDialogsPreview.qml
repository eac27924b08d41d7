import QtQuick
import Tavrel

// The backup screen with its confirmation open over a sample summary, for screenshots:
//   tools/screenshot --page qrc:/Tavrel/features/backup/presentation/BackupDialogsPreview.qml
Item {
    BackupScreen {
        id: screen

        anchors.fill: parent
    }

    Timer {
        interval: 50
        running: true

        onTriggered: {
            Theme.reduceMotion = true;
            screen.confirmDialog.ask({
                    "from": L10n.t("backupFrom").replace("{date}", L10n.date(new Date(2026, 11, 14), "yMMMd")).replace("{app}", "2.0.1"),
                    "lines": ["•  " + L10n.t("backupCountPrayerLog").replace("{n}", "412"), "•  " + L10n.t("backupCountLastRead"), "•  " + L10n.t("backupCountPrefs").replace("{n}", "37")]
                });
        }
    }
}
