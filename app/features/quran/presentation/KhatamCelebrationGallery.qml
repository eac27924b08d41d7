import QtQuick
import Tavrel

// The khatam celebration for the third completion, open over a plain page. Reached only from
// tests and tools/screenshot.
Rectangle {
    id: page

    color: Theme.canvas

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: GalleryOptions.rightToLeft

    Text {
        color: Theme.text
        font: Theme.headlineMedium.font
        text: L10n.t("khatamTitle")
        x: 24
        y: 24
    }

    Timer {
        interval: 0
        running: true

        onTriggered: QuranSheets.showKhatamCelebration(page, 3)
    }
}
