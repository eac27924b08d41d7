import QtQuick
import Tavrel

// The 114-surah sheet open over the settings tab, for screenshots.
SettingsSheetsPreview {
    surahList: true
}
