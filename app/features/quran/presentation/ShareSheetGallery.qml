import QtQuick
import Tavrel

// The per-ayah tools gallery with the share sheet open over it.
AyahToolsGallery {
    openSheet: "share"
}
