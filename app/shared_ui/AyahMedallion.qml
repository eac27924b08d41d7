import QtQuick
import Tavrel

// The verse-number star: a 36-pixel star with the number in gold, shrunk to the star's inner
// circle when it has three digits.
IslamicStar {
    id: root

    property int number: 1
    // The number's colour: the gold of texts, unless the medallion sits on a card of its own colour.
    property color numberColor: Theme.goldText

    size: 36

    Text {
        color: root.numberColor
        font: Theme.monoFont(root.size * 0.32, 600)
        text: L10n.number(root.number)
        textFormat: Text.PlainText

        LayoutMirroring.enabled: false
    }
}
