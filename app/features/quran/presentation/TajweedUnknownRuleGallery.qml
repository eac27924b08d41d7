import QtQuick
import Tavrel

// The tajweed gallery with the sheet of a class that has no rule entry open.
TajweedGallery {
    openRule: "madda_necesssary"
}
