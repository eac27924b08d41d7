import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One favourite: its kind's icon, the label cut with an ellipsis, the reflection (two italic lines)
// under it, and two buttons: the reflection (a gold note when there is one) and remove. A click
// opens it, a long press edits the reflection.
AbstractButton {
    id: row

    property string iconName
    property string label
    property string reflection
    property bool opens: true

    signal editReflection
    signal remove

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Math.max(Theme.listRowHeight, texts.implicitHeight + 2 * Theme.space3)

    Accessible.description: reflection
    Accessible.name: label
    Accessible.role: opens ? Accessible.Link : Accessible.ListItem
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    onPressAndHold: editReflection()

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: row.visualFocus ? 2 : 0
        color: row.opens && row.pressed ? Theme.pressedFill : row.opens && row.hovered ? Theme.hoverFill : "transparent"
        radius: Theme.cardRadius
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        Icon {
            id: kindIcon

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: row.iconName
        }

        Column {
            id: texts

            anchors.left: kindIcon.right
            anchors.leftMargin: Theme.space3
            anchors.right: buttons.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1

            Text {
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.scriptFont(Theme.bodyLarge, row.label)
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                text: row.label
                textFormat: Text.PlainText
                width: parent.width
            }

            Text {
                objectName: "reflection-preview"
                color: Theme.muted
                elide: Text.ElideRight
                font.family: Theme.bodyMedium.font.family
                font.italic: true
                font.pixelSize: Theme.bodyMedium.font.pixelSize
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 2
                text: row.reflection
                textFormat: Text.PlainText
                visible: row.reflection !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        Row {
            id: buttons

            anchors.right: parent.right
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter

            HeaderIconButton {
                objectName: "reflection-button"
                iconColor: row.reflection !== "" ? Theme.goldText : Theme.muted
                iconName: row.reflection !== "" ? "edit_note" : "note_add"
                label: L10n.t("reflectionTitle")

                onClicked: row.editReflection()
            }

            HeaderIconButton {
                objectName: "remove-button"
                iconName: "close"
                Accessible.name: L10n.t("remove")

                onClicked: row.remove()
            }
        }
    }
}
