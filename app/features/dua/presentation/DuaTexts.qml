import QtQuick
import Tavrel

// The texts of one du'a, top to bottom: the Arabic, the transliteration in gold italics (right
// aligned), the translation and the source in small monospace type; an empty text is left out.
// Latin text keeps to its own side, also in a right-to-left window.
Column {
    id: texts

    property string arabic
    property real arabicFactor: 1.0
    property string trans
    property string translation
    property string source
    // The reader's larger body type; the result cards use the smaller one.
    property bool transLarge: false
    readonly property var bodyStyle: transLarge ? Theme.bodyLarge : Theme.bodyMedium

    spacing: transLarge ? Theme.space4 : Theme.space2

    ArabicText {
        objectName: "dua-arabic"
        horizontalAlignment: Text.AlignRight
        sizeFactor: texts.arabicFactor
        text: texts.arabic
        width: parent.width

        LayoutMirroring.enabled: false
    }
    Text {
        readonly property bool transliteration: true

        objectName: "dua-trans"
        color: Theme.goldText
        font.family: texts.bodyStyle.font.family
        font.italic: true
        font.pixelSize: texts.bodyStyle.font.pixelSize
        horizontalAlignment: Text.AlignRight
        text: texts.trans
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap

        LayoutMirroring.enabled: false
    }
    Text {
        objectName: "dua-translation"
        color: Theme.text
        font: texts.bodyStyle.font
        horizontalAlignment: Text.AlignLeft
        text: texts.translation
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap

        LayoutMirroring.enabled: false
    }
    Text {
        color: Theme.muted
        font: Theme.monoFont(Theme.bodySmall.font.pixelSize)
        horizontalAlignment: Text.AlignLeft
        text: Citations.shown(texts.source, L10n.language)
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap

        LayoutMirroring.enabled: false
    }
}
