import QtQuick
import Tavrel

// The per-ayah tools gallery with the summary sheet open over it.
AyahToolsGallery {
    openSheet: "summary"
}
