import QtQuick
import Tavrel

// The per-ayah tools gallery with the loop sheet open over it.
AyahToolsGallery {
    openSheet: "loop"
}
