import QtQuick
import Tavrel

// The recitation bar at the bottom of a plain page with one of its sheets or its menu open, for
// screenshots with a seeded recitation (tools/screenshot --playback ...). MiniQueuePreview,
// MiniSleepPreview, MiniSpeedPreview and MiniMenuPreview pick the sheet.
Rectangle {
    id: page

    // "queue", "sleep", "speed" or "menu".
    property string sheet

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: AppFrame.rtl
    color: Theme.canvas

    AudioMiniPlayer {
        id: bar

        anchors.bottom: parent.bottom
        width: parent.width
    }

    Timer {
        interval: 400
        running: true

        onTriggered: {
            if (page.sheet === "queue")
                bar.showQueueSheet();
            else if (page.sheet === "sleep")
                bar.showSleepSheet();
            else if (page.sheet === "speed")
                bar.showSpeedSheet();
            else if (page.sheet === "menu")
                bar.showMenu();
        }
    }
}
