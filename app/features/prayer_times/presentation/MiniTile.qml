import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A small bordered tile of the prayer screen: an icon, a title and a subtitle; the whole tile
// takes a tap, Return or Space.
AbstractButton {
    id: tile

    property string iconName
    property string title
    property string subtitle

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Math.max(64, column.implicitHeight + 24)
    padding: Theme.space3

    Accessible.name: title + ", " + subtitle
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: tile.visualFocus ? Theme.focusRing : Theme.outline
        border.width: tile.visualFocus ? 2 : 1
        color: tile.hovered ? Theme.splash : "transparent"
        radius: Theme.cardRadius
    }
    // The content names its parts (ids), so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Row {
        spacing: Theme.space2

        Icon {
            color: Theme.primary
            name: tile.iconName
            size: 18
            y: 2
        }

        Column {
            id: column

            spacing: Theme.spaceHalf
            width: tile.availableWidth - 28

            Text {
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.titleMedium.font
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 2
                text: tile.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 3
                elide: Text.ElideRight
                text: tile.subtitle
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }
}
