import QtQuick
import Tavrel

// The playlist sheets over a plain page: `openSheet` "one" (2:255), "many" (2:1 to 2:5) or
// "name" (the name dialog as the first playlist would get it). Seed playlists with
// tools/screenshot --playlists. Reached only from tests and tools/screenshot.
Rectangle {
    id: page

    property string openSheet: "one"

    color: Theme.canvas

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: GalleryOptions.rightToLeft

    Component.onCompleted: Theme.reduceMotion = true

    Timer {
        interval: 0
        running: true

        onTriggered: {
            if (page.openSheet === "one")
                QuranSheets.showAddToPlaylistSheet(page, ["2:255"]);
            else if (page.openSheet === "many")
                QuranSheets.showAddToPlaylistSheet(page, ["2:1", "2:2", "2:3", "2:4", "2:5"]);
            else
                QuranSheets._askName(page, L10n.t("playlistNew"), L10n.t("playlistDefaultName"));
        }
    }
}
