import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A bordered row that leads somewhere: an optional icon, a title over a line of help, and a
// chevron. `tinted` washes it in the primary colour (the tracker link); topic rows stay plain.
AbstractButton {
    id: row

    property string iconName: ""
    property string title
    property string subtitle
    property bool tinted: false
    // The title's size: the tracker link's is larger than a topic's.
    property real titleSize: Theme.bodyMedium.font.pixelSize

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Math.max(Theme.listRowHeightLarge, texts.implicitHeight + 2 * Theme.space3)

    Accessible.description: subtitle
    Accessible.name: title
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: row.visualFocus ? Theme.focusRing : row.tinted ? Theme.accentOutline : Theme.outline
        border.width: row.visualFocus ? 2 : 1
        color: row.pressed ? Theme.pressedFill : row.hovered ? (row.tinted ? Theme.accentFillHover : Theme.hoverFill) : row.tinted ? Theme.accentFill : "transparent"
        radius: Theme.cardRadius
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        Icon {
            id: icon

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: row.iconName
            size: Theme.iconSize
            visible: row.iconName !== ""
        }

        Column {
            id: texts

            anchors.left: icon.visible ? icon.right : parent.left
            anchors.leftMargin: Theme.space4
            anchors.right: chevron.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceHalf

            Text {
                color: Theme.text
                font.family: Theme.bodyMedium.font.family
                font.pixelSize: row.titleSize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                text: row.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.4
                text: row.subtitle
                textFormat: Text.PlainText
                visible: text !== ""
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
