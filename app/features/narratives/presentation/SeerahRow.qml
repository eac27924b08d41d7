import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A seerah chapter in a list: the number badge, the title over a muted line, a chevron and a
// divider below. `card` draws it as a bordered card instead (the seerah screen, with the summary
// in the line, at most two lines). A click opens the chapter.
AbstractButton {
    id: row

    property string number
    property string title
    property string subtitle
    property string route
    property bool card: false

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Math.max(Theme.listRowHeightLarge, texts.implicitHeight + 2 * (card ? Theme.space4 : Theme.space3))

    Accessible.description: subtitle
    Accessible.name: number + " " + title
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    onClicked: AppRouter.push(route)

    background: Rectangle {
        border.color: row.visualFocus ? Theme.focusRing : Theme.outline
        border.width: row.visualFocus ? 2 : row.card ? 1 : 0
        color: row.pressed ? Theme.pressedFill : row.hovered ? Theme.hoverFill : "transparent"
        radius: row.card ? Theme.cardRadius : 0

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.outline
            height: 1
            visible: !row.card
            width: parent.width
        }
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        ChapterBadge {
            id: badge

            anchors.left: parent.left
            anchors.leftMargin: row.card ? Theme.space4 : Theme.space5
            anchors.verticalCenter: parent.verticalCenter
            number: row.number
        }

        Column {
            id: texts

            anchors.left: badge.right
            anchors.leftMargin: Theme.space4
            anchors.right: chevron.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceHalf

            Text {
                color: Theme.text
                font: Theme.scriptFont(Theme.titleMedium, text)
                horizontalAlignment: Text.AlignLeft
                text: row.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            // The chapter's summary, cut after two lines: the chapter holds the rest.
            Text {
                readonly property bool preview: true

                color: Theme.muted
                elide: Text.ElideRight
                font: Theme.scriptFont(Theme.bodySmall, text)
                horizontalAlignment: Text.AlignLeft
                lineHeight: Math.round(font.pixelSize * 1.4)
                lineHeightMode: Text.FixedHeight
                maximumLineCount: 2
                text: row.subtitle
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        Icon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.muted
            name: "chevron_right"
            size: Theme.iconSize
        }
    }
}
