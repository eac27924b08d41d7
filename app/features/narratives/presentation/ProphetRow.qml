import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A prophet in a list: the transliterated name over the English name and chapter count, the
// Arabic name at the end, a divider below. A click opens the prophet's page.
AbstractButton {
    id: row

    property string title
    property string subtitle
    property string nameAr
    property string route

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Math.max(Theme.listRowHeightLarge, texts.implicitHeight + 2 * Theme.space3)

    Accessible.description: subtitle
    Accessible.name: title
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    onClicked: AppRouter.push(route)

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: row.visualFocus ? 2 : 0
        color: row.pressed ? Theme.pressedFill : row.hovered ? Theme.hoverFill : "transparent"

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.outline
            height: 1
            width: parent.width
        }
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        Column {
            id: texts

            anchors.left: parent.left
            anchors.leftMargin: Theme.space5
            anchors.right: arabic.left
            anchors.rightMargin: Theme.space3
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

            Text {
                color: Theme.muted
                font: Theme.scriptFont(Theme.bodySmall, text)
                horizontalAlignment: Text.AlignLeft
                text: row.subtitle
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        Text {
            id: arabic

            anchors.right: parent.right
            anchors.rightMargin: Theme.space5
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            font: ArabicStyles.familyFont("Amiri Quran", Theme.titleLarge.font.pixelSize * 1.2)
            text: row.nameAr
            textFormat: Text.PlainText
        }
    }
}
