import QtQuick
import Tavrel

// The rosette that ends a verse on a mushaf page, with the verse number (trimmed) at its centre,
// shrunk to the inner disc when it is wider.
VerseMarkerShape {
    property real size: 26

    color: Theme.gold
    implicitHeight: size
    implicitWidth: size
    labelColor: Theme.goldText
    labelFont: Theme.monoFont(size * 0.42, 700)
}
