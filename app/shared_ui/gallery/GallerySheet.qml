import QtQuick
import Tavrel

// The gallery with the option sheet open over it (theme choices with colour swatches).
Gallery {
    id: page

    readonly property var sheetTexts: ({
            "en": ["Theme", "System", "Follows the desktop", "Light", "Warm white pages", "Dark", ""],
            "id": ["Tema", "Sistem", "Mengikuti desktop", "Terang", "Halaman putih hangat", "Gelap", ""],
            "ar": ["المظهر", "النظام", "يتبع سطح المكتب", "فاتح", "صفحات بيضاء دافئة", "داكن", ""]
        })
    readonly property var s: sheetTexts[language] || sheetTexts.en

    Component {
        id: swatch

        Swatch {
            color: option === "light" ? "#FFFFFF" : option === "dark" ? "#0C0A09" : "#78716C"
        }
    }

    // Opened at once and without the sliding entry, so that a still capture shows it in place.
    function openSheet() {
        OptionSheet.showSettingsOptionSheet(page, {
                "current": "dark",
                "options": ["system", "light", "dark"],
                "title": page.s[0],
                "labelFor": o => o === "system" ? page.s[1] : o === "light" ? page.s[3] : page.s[5],
                "descFor": o => o === "system" ? page.s[2] : o === "light" ? page.s[4] : page.s[6],
                "leading": swatch
            });
    }

    Component.onCompleted: Theme.reduceMotion = true

    // Opens the sheet once the page is laid out.
    Timer {
        interval: 0
        running: true

        onTriggered: page.openSheet()
    }
}
