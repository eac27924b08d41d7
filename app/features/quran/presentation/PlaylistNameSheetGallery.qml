import QtQuick
import Tavrel

// The playlist sheets gallery with the name sheet open.
PlaylistSheetsGallery {
    openSheet: "name"
}
