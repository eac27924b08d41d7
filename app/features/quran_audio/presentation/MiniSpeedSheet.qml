import QtQuick
import Tavrel

// The playback speed sheet: the title and the speed selector, which writes the setting the
// recitation player follows.
BottomSheet {
    marginTop: 0
    openingExtent: 0.5

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("audioPlaybackRate")
        width: parent.width
        wrapMode: Text.Wrap
    }

    Item {
        height: Theme.space3
        width: 1
    }

    PlaybackSpeedSelector {
        objectName: "mini-speed-selector"
        width: parent.width
    }
}
