import QtQuick
import Tavrel

// The calculator's caution: a gold-tinted box with a warning icon, the title in gold and the
// body; the result page adds the mode's paragraph in gold italics (`extra`).
Rectangle {
    id: box

    property string extra

    border.color: Theme.warningOutline
    border.width: 1
    color: Theme.warningFill
    implicitHeight: column.implicitHeight + 2 * Theme.space4
    radius: Theme.cardRadius
    width: parent ? parent.width : Theme.cardMinWidth

    Icon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.top: parent.top
        anchors.topMargin: Theme.space4
        color: Theme.goldText
        name: "warning_amber"
        size: Theme.iconSizeMedium
    }
    Column {
        id: column

        anchors.left: icon.right
        anchors.leftMargin: Theme.space3
        anchors.right: parent.right
        anchors.rightMargin: Theme.space4
        anchors.top: parent.top
        anchors.topMargin: Theme.space4
        spacing: Theme.space2

        Text {
            color: Theme.goldText
            font: Theme.titleMedium.font
            horizontalAlignment: Text.AlignLeft
            text: L10n.t("inheritanceWarningTitle")
            width: parent.width
            wrapMode: Text.Wrap
        }
        Text {
            color: Theme.text
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignLeft
            lineHeight: Theme.bodyMedium.lineHeight
            text: L10n.t("inheritanceWarningBody")
            width: parent.width
            wrapMode: Text.Wrap
        }
        Text {
            color: Theme.goldText
            font.family: Theme.bodyMedium.font.family
            font.italic: true
            font.pixelSize: Theme.bodyMedium.font.pixelSize
            horizontalAlignment: Text.AlignLeft
            objectName: "inheritance-warning-extra"
            text: box.extra
            textFormat: Text.PlainText
            visible: box.extra !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
