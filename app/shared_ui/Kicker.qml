import QtQuick
import Tavrel

// The small upper-case label above a section or a card. `color` may be set; by default it is the
// text colour at 62 %. It takes the start side of its width (the right in right-to-left layouts);
// Arabic text is set in the Arabic label face. A label longer than the width wraps to a second
// line and is cut there.
Text {
    id: kicker

    color: Theme.secondaryText
    elide: Text.ElideRight
    font: Theme.scriptFont(Theme.kicker, text)
    horizontalAlignment: Text.AlignLeft
    maximumLineCount: 2
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
}
