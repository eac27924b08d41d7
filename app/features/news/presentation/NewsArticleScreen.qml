pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/news/article": an outlet's article read inside the program, extracted (and translated where
// needed) by the API server for the interface language. While it comes, the item's title and
// outlet with what is happening; when it cannot be shown, the way to the browser. The button in
// the bar opens the page in the browser in every state.
ScreenBase {
    id: root

    // The route's values.
    property string url
    property string source: "News"
    property string itemTitle

    objectName: "news-article-screen"
    title: root.source

    actions: [
        HeaderIconButton {
            objectName: "news-article-open"
            iconName: "open_in_new"
            label: L10n.t("newsOpenInBrowser")

            onClicked: vm.openExternally()
        }
    ]

    NewsArticleModel {
        id: vm

        itemTitle: root.itemTitle
        source: root.source
        url: root.url
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8
        visible: vm.status !== "fallback"

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space4
            width: Math.min(flick.width - 2 * Theme.space4, Theme.readableWidth)
            x: (flick.width - width) / 2
            y: Theme.space4

            // Aligned by its own direction, as the content.
            Text {
                objectName: "news-article-headline"
                color: Theme.text
                font.bold: true
                font.family: Theme.headlineMedium.font.family
                font.pixelSize: Theme.headlineMedium.font.pixelSize
                lineHeight: Theme.headlineMedium.lineHeight
                text: vm.headline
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
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.bodySmall.font.pixelSize
                    text: "·  " + Bidi.isolate(vm.dateText)
                    textFormat: Text.PlainText
                    visible: vm.status === "article" && vm.dateText !== ""
                    objectName: "news-article-date"
                }

                Text {
                    objectName: "news-article-translated"
                    anchors.baseline: outletName.baseline
                    color: Theme.muted
                    font.italic: true
                    font.pixelSize: Theme.bodySmall.font.pixelSize
                    text: "·  " + L10n.t("translatedBadge")
                    textFormat: Text.PlainText
                    visible: vm.status === "article" && vm.translated
                }
            }

            // While the article comes.
            Column {
                objectName: "news-article-loading"
                spacing: Theme.space4
                topPadding: Theme.space4
                visible: vm.status === "loading"
                width: parent.width

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: parent.visible
                }

                Text {
                    color: Theme.muted
                    font: Theme.bodyMedium.font
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.loadingText
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            NewsPicture {
                objectName: "news-article-hero"
                radius: Theme.radiusTile
                source: vm.heroImageUrl
                visible: vm.status === "article" && vm.heroImageUrl !== ""
                width: parent.width
            }

            Column {
                objectName: "news-article-body"
                spacing: Theme.space4
                visible: vm.status === "article"
                width: parent.width

                Repeater {
                    model: vm.blocks

                    delegate: ArticleBlockView {
                        width: page.width

                        onLinkActivated: link => vm.openLink(link)
                    }
                }
            }

            AppButton {
                objectName: "news-article-view-all"
                iconName: "open_in_new"
                kind: "outlined"
                text: L10n.t("viewAll")
                visible: vm.status === "article"

                onClicked: vm.openExternally()
            }
        }
    }

    // The article cannot be shown here.
    Column {
        objectName: "news-article-fallback"
        anchors.centerIn: parent
        spacing: Theme.space5
        visible: vm.status === "fallback"
        width: Math.min(parent.width - 2 * Theme.space6, Theme.sheetMaxWidth)

        Text {
            color: Theme.text
            font: Theme.bodyLarge.font
            horizontalAlignment: Text.AlignHCenter
            lineHeight: Theme.bodyLarge.lineHeight
            text: L10n.t("newsShownInBrowserOnly")
            width: parent.width
            wrapMode: Text.Wrap
        }

        AppButton {
            objectName: "news-open-in-browser"
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "open_in_new"
            text: L10n.t("newsOpenInBrowser")

            onClicked: vm.openExternally()
        }
    }
}
