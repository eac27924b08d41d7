import QtQuick
import Tavrel

// The tajweed gallery with the sheet of a known rule open.
TajweedGallery {
    openRule: "ghunnah"
}
