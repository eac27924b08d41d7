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
    // The outlet's name; without one the header says the feed's own title.
    property string source: ""
    property string itemTitle

    objectName: "news-article-screen"
    title: root.source !== "" ? root.source : L10n.t("newsTitle")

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

    // The blocks are built as they come into view (a long article opens in one frame); the head
    // (headline, outlet line, progress or picture) and the button to the page scroll with them.
    ListView {
        id: flick

        readonly property real columnWidth: Math.min(flick.width - 2 * Theme.space4, Theme.readableWidth)
        // Until the reader scrolls, the view stays at the head while it grows (the article and its
        // picture arriving); a list keeps its first row in place otherwise.
        property bool scrolled: false

        function keepHeadInView() {
            if (!flick.scrolled)
                flick.positionViewAtBeginning();
        }

        objectName: "news-article-list"
        anchors.fill: parent
        bottomMargin: Theme.space8
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: vm.blocks
        spacing: Theme.space4
        topMargin: Theme.space4
        visible: vm.status !== "fallback"

        onCountChanged: flick.keepHeadInView()
        onMovementStarted: flick.scrolled = true

        ScrollBar.vertical: ScrollBar {
        }

        delegate: ArticleBlockView {
            objectName: "news-article-block"
            width: flick.columnWidth  // qmllint disable unqualified
            x: (flick.width - width) / 2  // qmllint disable unqualified

            onLinkActivated: link => vm.openLink(link)  // qmllint disable unqualified
        }
        footer: Item {
            readonly property real inset: (width - flick.columnWidth) / 2  // qmllint disable unqualified

            height: viewAll.height + Theme.space4
            width: flick.width  // qmllint disable unqualified

            AppButton {
                id: viewAll

                objectName: "news-article-view-all"
                anchors.left: parent.left
                anchors.leftMargin: parent.inset
                iconName: "open_in_new"
                kind: "outlined"
                text: L10n.t("viewAll")
                visible: vm.status === "article"  // qmllint disable unqualified
                y: Theme.space4

                onClicked: vm.openExternally()  // qmllint disable unqualified
            }
        }
        // Qt 6.4 cannot create a list's header or footer from a bound file, so this file is not
        // bound and the list's components name the model and the list unqualified.
        header: ArticleHead {
            article: vm  // qmllint disable unqualified
            onHeightChanged: flick.keepHeadInView()  // qmllint disable unqualified
            source: root.source  // qmllint disable unqualified
            width: flick.columnWidth  // qmllint disable unqualified
            x: (flick.width - width) / 2  // qmllint disable unqualified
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
