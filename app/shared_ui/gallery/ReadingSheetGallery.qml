import QtQuick
import Tavrel

// The reading options gallery with the reading options sheet open over it.
ReadingGallery {
    id: page

    Component.onCompleted: Theme.reduceMotion = true

    ReadingPickers {
        id: pickers
    }

    // Opens the sheet once the page is laid out.
    Timer {
        interval: 0
        running: true

        onTriggered: pickers.showReadingOptionsSheet(page, true, [])
    }
}
