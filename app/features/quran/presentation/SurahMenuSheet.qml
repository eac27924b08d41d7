import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A surah's long-press menu: its name and verse count, and "add the surah to a playlist" (answers
// true; closing otherwise answers nothing).
BottomSheet {
    id: sheet

    property int surah: 1

    marginTop: 4
    objectName: "surahMenuSheet"

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        text: QuranIndexTexts.surahName(sheet.surah)
        textFormat: Text.PlainText
        width: parent.width
    }
    Text {
        bottomPadding: Theme.space3
        color: Theme.muted
        font: Theme.bodySmall.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.ayahCount(QuranIndexTexts.ayahCount(sheet.surah))
        textFormat: Text.PlainText
        width: parent.width
    }

    AbstractButton {
        id: add

        objectName: "surah-add-to-playlist"
        activeFocusOnTab: true
        height: Theme.listRowHeight
        hoverEnabled: true
        width: parent.width

        Accessible.name: L10n.t("addSurahToPlaylist")
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()
        onClicked: {
            sheet.result = true;
            sheet.close();
        }

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: add.visualFocus ? 2 : 0
            color: add.hovered ? Theme.splash : "transparent"
            radius: Theme.radiusControl
        }

        Icon {
            id: addIcon

            anchors.left: parent.left
            anchors.leftMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: "playlist_add"
        }
        Text {
            anchors.left: addIcon.right
            anchors.leftMargin: Theme.space4
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            elide: Text.ElideRight
            font: Theme.scriptFont(Theme.bodyLarge, text)
            horizontalAlignment: Text.AlignLeft
            text: L10n.t("addSurahToPlaylist")
            textFormat: Text.PlainText
        }
    }
}
