import QtQuick
import Tavrel

// The per-ayah tools gallery with the ayah actions sheet of 2:255 open over it.
AyahToolsGallery {
    openSheet: "actions"
}
