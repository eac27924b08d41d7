import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The khatam card of the Qur'an tab: continue at the last read verse (or start at 1), and set where
// the reader already is.
Rectangle {
    id: card

    property bool hasLastRead: false
    property string lastReadName
    property int lastReadAyah: 0
    property int juz: 0

    signal continueTapped
    signal setPositionTapped

    color: Theme.accentFill
    implicitHeight: rows.implicitHeight + 20
    objectName: "khatam-card"

    Rectangle {
        anchors.bottom: parent.bottom
        color: Theme.border
        height: 1
        width: parent.width
    }

    Column {
        id: rows

        spacing: Theme.spaceHalf
        width: parent.width - 24
        x: 12
        y: 10

        AbstractButton {
            id: continueRow

            objectName: "khatam-continue"
            activeFocusOnTab: true
            height: Math.max(48, continueTexts.implicitHeight + 16)
            hoverEnabled: true
            width: parent.width

            Accessible.name: continueTexts.children[0].text
            Accessible.role: Accessible.Button
            Keys.onReturnPressed: clicked()
            Keys.onSpacePressed: clicked()
            onClicked: card.continueTapped()

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: continueRow.visualFocus ? 2 : 0
                color: continueRow.hovered ? Theme.splash : "transparent"
                radius: Theme.radiusControl
            }

            Icon {
                id: continueIcon

                anchors.left: parent.left
                anchors.leftMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: card.hasLastRead ? "bookmark" : "play_circle_outline"
                size: 20
            }
            Column {
                id: continueTexts

                anchors.left: continueIcon.right
                anchors.leftMargin: Theme.space3
                anchors.right: chevron.left
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    color: Theme.text
                    elide: Text.ElideRight
                    font: Theme.scriptFont(Theme.titleMedium, text)
                    horizontalAlignment: Text.AlignLeft
                    text: card.hasLastRead ? L10n.t("khatamContinueAt").replace("{surah}", card.lastReadName).replace("{ayah}", Bidi.isolate(L10n.number(card.lastReadAyah))) : L10n.t("khatamStart")
                    textFormat: Text.PlainText
                    width: parent.width
                }
                Text {
                    color: Theme.muted
                    font: Theme.scriptFont(Theme.labelSmall, text)
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("juzN").replace("{n}", L10n.number(card.juz))
                    textFormat: Text.PlainText
                    visible: card.hasLastRead
                    width: parent.width
                }
            }
            Icon {
                id: chevron

                anchors.right: parent.right
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: "chevron_right"
                size: 20
            }
        }

        AbstractButton {
            id: positionRow

            objectName: "khatam-set-position"
            activeFocusOnTab: true
            height: positionTexts.implicitHeight + 12
            hoverEnabled: true
            width: parent.width

            Accessible.name: L10n.t("khatamSetPosition")
            Accessible.role: Accessible.Button
            Keys.onReturnPressed: clicked()
            Keys.onSpacePressed: clicked()
            onClicked: card.setPositionTapped()

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: positionRow.visualFocus ? 2 : 0
                color: positionRow.hovered ? Theme.splash : "transparent"
                radius: Theme.radiusControl
            }

            Icon {
                id: positionIcon

                anchors.left: parent.left
                anchors.leftMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: "edit_location_alt"
                size: 16
            }
            Column {
                id: positionTexts

                anchors.left: positionIcon.right
                anchors.leftMargin: Theme.space4
                anchors.right: parent.right
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    color: Theme.primary
                    font: Theme.scriptFont(Theme.bodySmall, text)
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("khatamSetPosition")
                    textFormat: Text.PlainText
                    width: parent.width
                }
                Text {
                    color: Theme.muted
                    elide: Text.ElideRight
                    font: Theme.scriptFont(Theme.bodySmall, text)
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: 1.3
                    maximumLineCount: 2
                    text: L10n.t("khatamSetPositionHint")
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
