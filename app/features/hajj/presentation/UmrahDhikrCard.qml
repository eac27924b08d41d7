import QtQuick
import Tavrel

// One supplication of the counter: when to say it, the Arabic, and (outside Arabic) the
// transliteration in gold italics and the meaning, then the source. Latin lines keep to their own
// side in a right-to-left window.
ContentCard {
    id: card

    required property string when
    required property string arabic
    required property string trans
    required property string meaning
    required property string source
    // The Arabic's own type: the Qur'an face at 22, its tall line set outright.
    readonly property font arabicFace: ArabicStyles.familyFont("Amiri Quran", 22)

    Text {
        objectName: "umrah-dhikr-when"
        color: Theme.text
        font: Theme.scriptFont(Theme.titleMedium, text)
        text: card.when
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "umrah-dhikr-arabic"
        color: Theme.text
        font: card.arabicFace
        horizontalAlignment: Text.AlignRight
        lineHeight: card.arabicFace.pixelSize * 1.9
        lineHeightMode: Text.FixedHeight
        text: card.arabic
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap

        LayoutMirroring.enabled: false
    }
    Text {
        objectName: "umrah-dhikr-trans"
        color: Theme.goldText
        font.family: Theme.bodyMedium.font.family
        font.italic: true
        font.pixelSize: Theme.bodyMedium.font.pixelSize
        text: card.trans
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap

        LayoutMirroring.enabled: false
    }
    Text {
        objectName: "umrah-dhikr-meaning"
        color: Theme.text
        font: Theme.bodyMedium.font
        lineHeight: 1.4
        text: card.meaning
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap

        LayoutMirroring.enabled: false
    }
    CitationChip {
        anchors.left: parent.left
        maximumWidth: parent.width
        text: card.source
    }
}
