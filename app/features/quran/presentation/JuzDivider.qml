import QtQuick
import Tavrel

// The start of a juz inside the ayah list: a band tinted with the primary colour holding the badge
// "JUZ n" and the juz's name.
Rectangle {
    id: root

    property int juz: 0
    property string name

    objectName: "juz-divider-" + juz
    border.color: Theme.accentOutline
    color: Theme.accentFill
    implicitHeight: Math.max(badge.height, label.implicitHeight) + 20
    radius: Theme.radiusControl

    Rectangle {
        id: badge

        anchors.left: parent.left
        anchors.leftMargin: Theme.space3
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.primary
        height: badgeText.implicitHeight + 8
        radius: Theme.radiusControl
        width: badgeText.implicitWidth + 16

        Text {
            id: badgeText

            anchors.centerIn: parent
            color: Theme.onAccent
            font: Theme.scriptFont(Theme.kicker, text)
            text: L10n.t("juzN").replace("{n}", L10n.number(root.juz)).toUpperCase()
            textFormat: Text.PlainText
        }
    }
    Text {
        id: label

        anchors.left: badge.right
        anchors.leftMargin: Theme.space3
        anchors.right: parent.right
        anchors.rightMargin: Theme.space3
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.text
        elide: Text.ElideRight
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignLeft
        text: root.name
        textFormat: Text.PlainText
    }
}
