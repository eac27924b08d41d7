import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A row of the Qur'an tab's lists: a number at the start, a title over a muted line, and at the
// end the Arabic name or a chevron; a divider below.
AbstractButton {
    id: tile

    property string leading
    property bool leadingPrimary: false
    property string subtitle
    property string trailingArabic
    property bool chevron: false
    property string title
    // The title is a transliteration shown beside the Arabic (a surah's name), not words of the
    // interface.
    property bool titleIsTransliteration: false
    // The surah shown in the reader pane beside the list.
    property bool selected: false

    activeFocusOnTab: true
    height: Math.max(60, texts.implicitHeight + 20)
    hoverEnabled: true

    Accessible.name: title
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: tile.visualFocus ? 2 : 0
        color: tile.selected ? Theme.sliderOverlay : tile.hovered || tile.pressed ? Theme.splash : "transparent"

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.border
            height: 1
            width: parent.width
        }
    }

    Text {
        id: number

        anchors.left: parent.left
        anchors.leftMargin: Theme.space3
        anchors.verticalCenter: parent.verticalCenter
        color: tile.leadingPrimary ? Theme.primary : Theme.muted
        font: Theme.monoFont(Theme.bodySmall.font.pixelSize, tile.leadingPrimary ? 600 : 400)
        horizontalAlignment: Text.AlignHCenter
        text: tile.leading
        textFormat: Text.PlainText
        width: Theme.controlHeightSmall
    }

    Column {
        id: texts

        anchors.left: number.right
        anchors.leftMargin: Theme.space3
        anchors.right: end.left
        anchors.rightMargin: Theme.space3
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceHalf

        Text {
            readonly property bool transliteration: tile.titleIsTransliteration

            color: Theme.text
            elide: Text.ElideRight
            font: Theme.scriptFont(Theme.bodyLarge, text)
            horizontalAlignment: Text.AlignLeft
            text: tile.title
            textFormat: Text.PlainText
            width: parent.width
        }
        Text {
            color: Theme.muted
            elide: Text.ElideRight
            font: Theme.scriptFont(Theme.bodySmall, text)
            horizontalAlignment: Text.AlignLeft
            text: tile.subtitle
            textFormat: Text.PlainText
            width: parent.width
        }
    }

    Item {
        id: end

        anchors.right: parent.right
        anchors.rightMargin: Theme.space4
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        width: tile.chevron ? 18 : arabic.implicitWidth

        Text {
            id: arabic

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font: ArabicStyles.familyFont("Amiri Quran", Theme.titleLarge.font.pixelSize)
            text: tile.trailingArabic
            textFormat: Text.PlainText
            visible: !tile.chevron
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.muted
            name: "chevron_right"
            size: 18
            visible: tile.chevron
        }
    }
}
