pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A reading topic: its title and verse count; a tap unfolds its verses, each with its note and
// reference, and a tap on a verse opens it.
Column {
    id: topic

    required property string id
    required property string title
    required property int count
    required property var verses
    property bool expanded: false

    signal open(int surah, int ayah)

    objectName: "topic-" + id

    AbstractButton {
        id: head

        activeFocusOnTab: true
        height: Math.max(60, headTexts.implicitHeight + 20)
        hoverEnabled: true
        width: parent.width

        Accessible.name: topic.title
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()
        onClicked: topic.expanded = !topic.expanded

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: head.visualFocus ? 2 : 0
            color: head.hovered ? Theme.splash : "transparent"

            Rectangle {
                anchors.bottom: parent.bottom
                color: Theme.border
                height: 1
                visible: !topic.expanded
                width: parent.width
            }
        }

        Icon {
            id: tag

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: "sell"
            size: 18
        }
        Column {
            id: headTexts

            anchors.left: tag.right
            anchors.leftMargin: Theme.space4
            anchors.right: arrow.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceHalf

            Text {
                color: Theme.text
                font: Theme.scriptFont(Theme.bodyLarge, text)
                horizontalAlignment: Text.AlignLeft
                text: topic.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
            Text {
                color: Theme.muted
                font: Theme.scriptFont(Theme.bodySmall, text)
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("temaAyahCount").replace("{count}", L10n.ayahCount(topic.count))
                textFormat: Text.PlainText
                width: parent.width
            }
        }
        Icon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.muted
            name: topic.expanded ? "expand_less" : "expand_more"
        }
    }

    Repeater {
        model: topic.expanded ? topic.verses : []

        delegate: AbstractButton {
            id: verse

            required property var modelData

            activeFocusOnTab: true
            height: verseTexts.implicitHeight + 16
            hoverEnabled: true
            width: topic.width

            Accessible.name: modelData.note
            Accessible.role: Accessible.Button
            Keys.onReturnPressed: clicked()
            Keys.onSpacePressed: clicked()
            onClicked: topic.open(modelData.surah, modelData.ayah)

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: verse.visualFocus ? 2 : 0
                color: verse.hovered ? Theme.splash : "transparent"
            }

            Column {
                id: verseTexts

                anchors.left: parent.left
                anchors.leftMargin: Theme.space12
                anchors.right: parent.right
                anchors.rightMargin: Theme.space10
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceHalf

                Text {
                    color: Theme.text
                    font: Theme.bodyMedium.font
                    horizontalAlignment: Text.AlignLeft
                    text: verse.modelData.note
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                Text {
                    color: Theme.muted
                    font: Theme.monoFont(Theme.labelSmall.font.pixelSize)
                    horizontalAlignment: Text.AlignLeft
                    text: verse.modelData.name + " " + Bidi.isolate(L10n.number(verse.modelData.surah) + ":" + L10n.number(verse.modelData.ayah))
                    textFormat: Text.PlainText
                    width: parent.width
                }
            }
            Icon {
                anchors.right: parent.right
                anchors.rightMargin: Theme.space4
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: "chevron_right"
                size: 16
            }
        }
    }

    Rectangle {
        color: Theme.border
        height: 1
        visible: topic.expanded
        width: parent.width
    }
}
