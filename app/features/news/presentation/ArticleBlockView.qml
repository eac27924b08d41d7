import QtQuick
import Tavrel

// One block of an article: a paragraph, a heading, a quotation or a list item as styled text
// (bold, italic, links in the primary colour; a click on a link goes to `linkActivated`), or a
// picture. A quotation has a bar and a list item its marker at the start side of the interface
// (the article comes in the interface's language).
Item {
    id: block

    required property string kind
    required property string text
    required property int level
    required property string marker
    required property string source
    // The base size of the article's text.
    readonly property real basePixelSize: 16 * Theme.textScale
    readonly property real indent: block.kind === "item" ? Theme.space4 * block.level : block.kind === "quote" ? Theme.space4 : 0

    signal linkActivated(string link)

    implicitHeight: block.kind === "image" ? picture.height : prose.implicitHeight

    Rectangle {
        anchors.left: parent.left
        color: Theme.accentOutline
        height: parent.height
        visible: block.kind === "quote"
        width: Theme.spaceHalf + 1
    }

    Text {
        anchors.left: parent.left
        color: Theme.muted
        font.family: Theme.bodyLarge.font.family
        font.pixelSize: block.basePixelSize
        horizontalAlignment: Text.AlignRight
        lineHeight: 1.7
        text: block.marker
        textFormat: Text.PlainText
        visible: block.kind === "item"
        width: block.indent - Theme.space2
    }

    ArticleText {
        id: prose

        anchors.left: parent.left
        anchors.leftMargin: block.indent
        anchors.right: parent.right
        bold: block.kind === "heading"
        italic: block.kind === "quote"
        markup: block.kind === "image" ? "" : block.text
        pixelSize: block.kind === "heading" ? block.basePixelSize * (block.level <= 2 ? 1.3 : 1.12) : block.basePixelSize
        visible: block.kind !== "image"

        onLinkActivated: link => block.linkActivated(link)
    }

    Loader {
        id: picture

        active: block.kind === "image"
        width: parent.width

        // Qt 6.4 cannot make a bound file's component from a delegate's Loader, so this file is not
        // bound and the picture names the block unqualified.
        sourceComponent: NewsPicture {
            radius: Theme.radiusTile
            source: block.source  // qmllint disable unqualified
            width: picture.width  // qmllint disable unqualified
        }
    }
}
