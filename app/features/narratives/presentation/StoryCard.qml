import QtQuick
import Tavrel

// A story in a bordered card: an optional kicker line (a wisdom story's setting), the title in
// the serif face, the paragraph, and the source chip, which opens a verse or hadith it names.
ContentCard {
    id: card

    property string setting
    property string title
    property string body
    property string source

    spacing: Theme.space3

    Kicker {
        text: card.setting
        visible: text !== ""
        width: parent.width
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.titleLarge, text)
        horizontalAlignment: Text.AlignLeft
        text: card.title
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.Heading
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.bodyMedium, text)
        horizontalAlignment: Text.AlignLeft
        // A fixed line height: the honorific ﷺ comes from a taller fallback face.
        lineHeight: Math.round(font.pixelSize * Theme.bodyMedium.lineHeight)
        lineHeightMode: Text.FixedHeight
        text: card.body
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    CitationChip {
        anchors.left: parent.left
        maximumWidth: parent.width
        text: card.source
    }
}
