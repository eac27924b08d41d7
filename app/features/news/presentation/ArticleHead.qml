import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The head of the article reader: the headline, the outlet with the date and the "translated"
// mark, the progress and what is happening while the article comes, then the picture.
Column {
    id: root

    required property NewsArticleModel article
    required property string source

    bottomPadding: Theme.space4
    spacing: Theme.space4

    // Aligned by its own direction, as the content.
    Text {
        objectName: "news-article-headline"
        color: Theme.text
        font.bold: true
        font.family: Theme.headlineMedium.font.family
        font.pixelSize: Theme.headlineMedium.font.pixelSize
        lineHeight: Theme.headlineMedium.lineHeight
        text: root.article.headline
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Row {
        spacing: Theme.space2
        width: parent.width

        Text {
            id: outletName

            color: Theme.primary
            font.family: Theme.monoFamily
            font.pixelSize: Theme.bodySmall.font.pixelSize
            text: root.source
            textFormat: Text.PlainText
        }

        Text {
            anchors.baseline: outletName.baseline
            color: Theme.muted
            font.pixelSize: Theme.bodySmall.font.pixelSize
            text: "·"
            visible: date.visible
        }

        Text {
            id: date

            objectName: "news-article-date"
            anchors.baseline: outletName.baseline
            color: Theme.muted
            font.family: Theme.monoFamily
            font.pixelSize: Theme.bodySmall.font.pixelSize
            text: Bidi.isolate(root.article.dateText)
            textFormat: Text.PlainText
            visible: root.article.status === "article" && root.article.dateText !== ""
        }

        Text {
            anchors.baseline: outletName.baseline
            color: Theme.muted
            font.pixelSize: Theme.bodySmall.font.pixelSize
            text: "·"
            visible: translated.visible
        }

        Text {
            id: translated

            objectName: "news-article-translated"
            anchors.baseline: outletName.baseline
            color: Theme.muted
            font.italic: true
            font.pixelSize: Theme.bodySmall.font.pixelSize
            text: L10n.t("translatedBadge")
            visible: root.article.status === "article" && root.article.translated
        }
    }

    // While the article comes.
    Column {
        objectName: "news-article-loading"
        spacing: Theme.space4
        topPadding: Theme.space4
        visible: root.article.status === "loading"
        width: parent.width

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
        }

        Text {
            color: Theme.muted
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignHCenter
            text: root.article.loadingText
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
    }

    NewsPicture {
        objectName: "news-article-hero"
        radius: Theme.radiusTile
        source: root.article.heroImageUrl
        visible: root.article.status === "article" && root.article.heroImageUrl !== ""
        width: parent.width
    }
}
