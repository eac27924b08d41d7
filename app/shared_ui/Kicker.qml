import QtQuick
import Tavrel

// The small upper-case label above a section or a card. `color` may be set; by default it is the
// text colour at 62 %.
Text {
    id: kicker

    color: Qt.rgba(Theme.text.r, Theme.text.g, Theme.text.b, 0.62)
    elide: Text.ElideRight
    font: Theme.labelFont(text, 10.5, 500, 1.05, true)
    maximumLineCount: 1
    textFormat: Text.PlainText
}
