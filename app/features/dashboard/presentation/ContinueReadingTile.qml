import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Reopens the reader at the last read ayah in khatam mode: surah and ayah, its juz and how long
// ago it was read.
AbstractButton {
    id: tile

    property string title
    property int juz: 0
    property string when
    property string route

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: column.implicitHeight + 28
    implicitWidth: Theme.cardMinWidth
    objectName: "continue-reading-tile"

    Accessible.name: L10n.t("continueReading") + ", " + title
    Accessible.role: Accessible.Link
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: tile.visualFocus ? Theme.focusRing : Theme.outline
        border.width: tile.visualFocus ? 2 : 1
        color: tile.hovered ? Theme.splash : "transparent"
        radius: Theme.cardRadius
    }
    // The content names its parts (ids), so it is built at once: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        Column {
            id: column

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.right: arrow.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1

            Kicker {
                text: L10n.t("continueReading")
                width: parent.width
            }

            Text {
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.titleLarge.font
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 2
                text: tile.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                font: Theme.scriptFont(Theme.bodySmall, text)
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("juzN").replace("{n}", L10n.number(tile.juz)) + " · " + tile.when
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        Icon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: "arrow_forward"
            size: 20
        }
    }

    onClicked: AppRouter.push(route)
}
