import QtQuick
import Tavrel

// The playlist sheets gallery with the many sheet open.
PlaylistSheetsGallery {
    openSheet: "many"
}
