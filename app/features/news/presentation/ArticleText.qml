import QtQuick
import Tavrel

// Article text in the reader's face and spacing: styled text made by the program from the page
// (bold, italic, underline, line breaks and links only; every character of the page escaped).
// Aligned by its own direction: an English article reads left to right in the Arabic interface.
Text {
    id: prose

    property string markup
    property real pixelSize
    property bool bold: false
    property bool italic: false

    color: Theme.text
    font.bold: prose.bold
    font.family: Theme.bodyLarge.font.family
    font.italic: prose.italic
    font.pixelSize: prose.pixelSize
    lineHeight: 1.7
    linkColor: Theme.primary
    text: prose.markup
    textFormat: Text.StyledText
    wrapMode: Text.Wrap

    HoverHandler {
        cursorShape: prose.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
