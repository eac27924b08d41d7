import QtQuick
import Tavrel

// The per-ayah tools gallery with the shareHadith sheet open over it.
AyahToolsGallery {
    openSheet: "shareHadith"
}
