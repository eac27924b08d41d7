import QtQuick
import Tavrel

// The settings tab with the goal sheet open (a surah goal), for screenshots:
//   tools/screenshot --page qrc:/Tavrel/features/settings/presentation/SettingsSheetsPreview.qml
// With `surahList: true` (SurahSheetPreview.qml) the 114-surah sheet is open instead.
Item {
    id: page

    property bool surahList: false

    SettingsScreen {
        id: screen

        anchors.fill: parent
    }

    Timer {
        interval: 50
        running: true

        onTriggered: {
            Theme.reduceMotion = true;
            if (page.surahList)
                Sheets.open(screen, "qrc:/Tavrel/features/settings/presentation/SurahPickerSheet.qml", {
                        "current": 18
                    });
            else
                Sheets.open(screen, "qrc:/Tavrel/features/settings/presentation/GoalPickerSheet.qml", {
                        "kind": "surahPerWeek",
                        "target": 2
                    });
        }
    }
}
