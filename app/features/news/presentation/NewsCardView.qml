import QtQuick
import Tavrel

// One item of "/news": an outlined card that opens the article anywhere it is clicked. The
// picture (when the item has one), the outlet with the "translated" mark and the age, the title
// in up to three lines and the summary in up to three. On a wide card the picture stands at the
// start side beside the texts; on a narrow one above them.
CardButton {
    id: card

    required property string url
    required property string sourceLine
    required property bool translated
    required property string age
    required property string title
    required property string summary
    required property string imageUrl
    required property string link

    readonly property bool wide: width >= 3 * thumbnailWidth
    readonly property bool pictured: imageUrl !== ""
    readonly property real thumbnailWidth: 220

    accessibleName: card.title
    contentSpacing: 0
    objectName: "news-card"

    onClicked: AppRouter.push(card.link)

    Item {
        implicitHeight: card.wide ? Math.max(card.pictured ? picture.height : 0, texts.implicitHeight) + 2 * Theme.space3 : texts.y + texts.implicitHeight + Theme.space3
        width: parent.width

        NewsPicture {
            id: picture

            anchors.left: parent.left
            anchors.leftMargin: Theme.space3
            anchors.top: parent.top
            anchors.topMargin: Theme.space3
            radius: Theme.radiusSmall
            source: card.imageUrl
            spinner: true
            visible: card.pictured
            width: card.wide ? card.thumbnailWidth : parent.width - 2 * Theme.space3
        }

        Column {
            id: texts

            anchors.left: card.wide && card.pictured ? picture.right : parent.left
            anchors.leftMargin: Theme.space4
            anchors.right: parent.right
            anchors.rightMargin: Theme.space4
            anchors.top: card.pictured && !card.wide ? picture.bottom : parent.top
            anchors.topMargin: Theme.space3
            spacing: Theme.space2

            Item {
                implicitHeight: Math.max(outlet.implicitHeight, ageText.implicitHeight)
                width: parent.width

                Row {
                    anchors.left: parent.left
                    anchors.right: ageText.left
                    anchors.rightMargin: Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.space1

                    Kicker {
                        id: outlet

                        anchors.verticalCenter: parent.verticalCenter
                        maximumLineCount: 1
                        text: card.sourceLine
                        width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.implicitWidth + parent.spacing : 0))
                    }

                    Text {
                        id: badge

                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.muted
                        font.family: Theme.bodySmall.font.family
                        font.italic: true
                        font.pixelSize: Theme.bodySmall.font.pixelSize
                        text: "· " + L10n.t("translatedBadge")
                        textFormat: Text.PlainText
                        visible: card.translated
                    }
                }

                Text {
                    id: ageText

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.bodySmall.font.pixelSize
                    text: Bidi.isolate(card.age)
                    textFormat: Text.PlainText
                }
            }

            Text {
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.scriptFont(Theme.titleMedium, card.title)
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 3
                text: card.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                elide: Text.ElideRight
                font: Theme.scriptFont(Theme.bodyMedium, card.summary)
                horizontalAlignment: Text.AlignLeft
                lineHeight: Theme.bodyMedium.lineHeight
                maximumLineCount: 3
                text: card.summary
                textFormat: Text.PlainText
                visible: card.summary !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }
}
