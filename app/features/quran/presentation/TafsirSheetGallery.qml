import QtQuick
import Tavrel

// The per-ayah tools gallery with the tafsir sheet open over it.
AyahToolsGallery {
    openSheet: "tafsir"
}
