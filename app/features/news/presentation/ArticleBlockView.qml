import QtQuick
import Tavrel

// One block of an article: a paragraph, a heading, a quotation or a list item as styled text
// (bold, italic, links in the primary colour; a click on a link goes to `linkActivated`), or a
// picture.
Loader {
    id: block

    required property string kind
    required property string text
    required property int level
    required property string marker
    required property string source
    // The base size of the article's text.
    readonly property real basePixelSize: 16 * Theme.textScale

    signal linkActivated(string link)

    sourceComponent: block.kind === "image" ? picture : block.kind === "item" ? listItem : block.kind === "quote" ? quotation : prose

    Component {
        id: prose

        ArticleText {
            bold: block.kind === "heading"
            markup: block.text
            pixelSize: block.kind === "heading" ? block.basePixelSize * (block.level <= 2 ? 1.3 : 1.12) : block.basePixelSize
            width: block.width

            onLinkActivated: link => block.linkActivated(link)
        }
    }

    Component {
        id: quotation

        Item {
            implicitHeight: quoted.implicitHeight
            width: block.width

            Rectangle {
                color: Theme.accentOutline
                height: parent.height
                width: Theme.spaceHalf + 1
            }

            ArticleText {
                id: quoted

                italic: true
                markup: block.text
                pixelSize: block.basePixelSize
                width: parent.width - Theme.space4
                x: Theme.space4

                onLinkActivated: link => block.linkActivated(link)
            }
        }
    }

    Component {
        id: listItem

        Item {
            readonly property real indent: Theme.space4 * block.level

            implicitHeight: entry.implicitHeight
            width: block.width

            Text {
                color: Theme.muted
                font.family: Theme.bodyLarge.font.family
                font.pixelSize: block.basePixelSize
                horizontalAlignment: Text.AlignRight
                lineHeight: 1.7
                text: block.marker
                textFormat: Text.PlainText
                width: parent.indent - Theme.space2
            }

            ArticleText {
                id: entry

                markup: block.text
                pixelSize: block.basePixelSize
                width: parent.width - parent.indent
                x: parent.indent

                onLinkActivated: link => block.linkActivated(link)
            }
        }
    }

    Component {
        id: picture

        NewsPicture {
            radius: Theme.radiusTile
            source: block.source
            width: block.width
        }
    }
}
