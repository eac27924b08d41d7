import QtQuick
import Tavrel

// One item of the home strip: the picture (or an article symbol), the outlet and the age, the
// title in up to two lines and the "translated" mark. Clicked, it opens the article.
CardButton {
    id: card

    required property string url
    required property string sourceLine
    required property bool translated
    required property string age
    required property string title
    required property string imageUrl
    required property string link

    accessibleName: card.title
    clip: true
    objectName: "home-news-card"
    contentSpacing: Theme.space2

    onClicked: AppRouter.push(card.link)

    Item {
        height: Theme.space1
        width: 1
    }

    NewsPicture {
        placeholder: true
        source: card.imageUrl
        width: parent.width - 2 * Theme.space2
        x: Theme.space2
    }

    Row {
        id: meta

        spacing: Theme.space2
        width: parent.width - 2 * Theme.space3
        x: Theme.space3

        Text {
            color: Theme.primary
            elide: Text.ElideRight
            font.family: Theme.monoFamily
            font.pixelSize: Theme.labelSmall.font.pixelSize
            horizontalAlignment: Text.AlignLeft
            text: card.sourceLine
            textFormat: Text.PlainText
            width: meta.width - ageText.width - meta.spacing
        }

        Text {
            id: ageText

            color: Theme.muted
            font.family: Theme.monoFamily
            font.pixelSize: Theme.labelSmall.font.pixelSize
            text: Bidi.isolate(card.age)
            textFormat: Text.PlainText
        }
    }

    Text {
        color: Theme.text
        elide: Text.ElideRight
        font: Theme.scriptFont(Theme.titleMedium, card.title)
        horizontalAlignment: Text.AlignLeft
        maximumLineCount: 2
        text: card.title
        textFormat: Text.PlainText
        width: parent.width - 2 * Theme.space3
        wrapMode: Text.Wrap
        x: Theme.space3
    }

    Text {
        color: Theme.muted
        font.family: Theme.bodySmall.font.family
        font.italic: true
        font.pixelSize: Theme.bodySmall.font.pixelSize
        horizontalAlignment: Text.AlignLeft
        text: "· " + L10n.t("translatedBadge")
        textFormat: Text.PlainText
        visible: card.translated
        width: parent.width - 2 * Theme.space3
        x: Theme.space3
    }
}
