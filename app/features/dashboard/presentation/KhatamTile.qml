import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The current reading cycle: surahs and juz read, the streak, the reading goal's line and the
// completions; opens the khatam screen. Absent until a surah was read or a cycle completed.
AbstractButton {
    id: tile

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: vm.shown ? Math.max(column.implicitHeight, 24) + 28 : 0
    implicitWidth: Theme.cardMinWidth
    objectName: "khatam-tile"
    visible: vm.shown

    Accessible.name: figures.text
    Accessible.role: Accessible.Link
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    KhatamTileModel {
        id: vm
    }

    background: Rectangle {
        border.color: tile.visualFocus ? Theme.focusRing : Theme.accentOutline
        border.width: tile.visualFocus ? 2 : 1
        color: tile.hovered ? Theme.accentFillHover : Theme.accentFill
        radius: Theme.radiusControl
    }
    // The content names its parts (ids), so it is built at once: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        Icon {
            id: book

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: "menu_book"
            size: 22
        }

        Column {
            id: column

            anchors.left: book.right
            anchors.leftMargin: Theme.space3
            anchors.right: completions.visible ? completions.left : chevron.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1

            Text {
                id: figures

                color: Theme.primary
                font: Theme.scriptFont(Theme.titleMedium, text)
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("khatamHomeTileWithJuz").replace("{surah}", vm.surahsRead).replace("{totalSurah}", 114).replace("{juz}", vm.juzDone).replace("{totalJuz}", 30)
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                font: Theme.scriptFont(Theme.bodySmall, text)
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("streakDays").replace("{n}", L10n.number(vm.streak))
                textFormat: Text.PlainText
                visible: vm.streak >= 1
                width: parent.width
            }

            // The reading goal (today's juz or this week's surah).
            Text {
                objectName: "goal-progress-line"
                color: Theme.muted
                font: Theme.scriptFont(Theme.bodySmall, text)
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.2
                text: vm.goalText
                textFormat: Text.PlainText
                visible: text !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }

            ProgressLine {
                objectName: "khatam-progress"
                value: vm.progress
                width: parent.width
            }
        }

        Text {
            id: completions

            objectName: "khatam-completions"
            anchors.right: chevron.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.goldText
            font: Theme.labelFont(text, 12, 700, 0)
            text: Bidi.isolate("×" + vm.completions)
            textFormat: Text.PlainText
            visible: vm.completions >= 1
        }

        Icon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.muted
            name: "chevron_right"
            size: 20
        }
    }

    onClicked: AppRouter.push("/khatam")
}
