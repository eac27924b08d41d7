import QtQuick
import Tavrel

// The verse-number star: a 36-pixel star with the number in gold.
IslamicStar {
    id: root

    property int number: 1

    size: 36

    Text {
        color: Theme.gold
        font: Theme.monoFont(11.52, 600)
        text: root.number
    }
}
