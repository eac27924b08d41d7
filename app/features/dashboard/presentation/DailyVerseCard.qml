import QtQuick
import Tavrel

// The verse of the day: the Arabic text, the translation in the interface language (none in
// Arabic), the citation that opens the verse, the bookmark and the share sheet.
Rectangle {
    id: card

    // The HomeScreenModel with the verse.
    required property HomeScreenModel home

    border.color: Theme.outline
    border.width: 1
    color: "transparent"
    implicitHeight: column.implicitHeight + 36
    implicitWidth: Theme.cardMinWidth
    objectName: "daily-verse-card"
    radius: Theme.cardRadius

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.right: parent.right
        anchors.rightMargin: Theme.space4
        anchors.top: parent.top
        anchors.topMargin: Theme.space4
        spacing: Theme.space3

        Kicker {
            text: L10n.t("dailyVerse")
            width: parent.width
        }

        ArabicText {
            objectName: "verse-arabic"
            sizeFactor: 0.86
            text: card.home.verseArabic
            width: parent.width
        }

        Text {
            objectName: "verse-translation"
            color: Theme.muted
            font: Theme.serifFont(14)
            horizontalAlignment: Text.AlignLeft
            lineHeight: 1.5
            text: "\"" + card.home.verseTranslation + "\""
            textFormat: Text.PlainText
            visible: card.home.verseTranslation !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }

        Item {
            height: Math.max(chip.implicitHeight, actions.height)
            width: parent.width

            CitationChip {
                id: chip

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                maximumWidth: parent.width - actions.width - 8
                tapAction: () => AppRouter.push(card.home.verseRoute)
                text: card.home.verseLabel
            }

            Row {
                id: actions

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter

                HeaderIconButton {
                    objectName: "verse-bookmark"
                    iconColor: card.home.verseFavorite ? Theme.goldText : Theme.muted
                    iconFilled: card.home.verseFavorite
                    iconName: card.home.verseFavorite ? "bookmark" : "bookmark_border"
                    label: card.home.verseFavorite ? L10n.t("removeFromFavorites") : L10n.t("addToFavorites")

                    onClicked: card.home.toggleVerseFavorite()
                }

                HeaderIconButton {
                    id: share

                    objectName: "verse-share"
                    iconName: "share"
                    label: L10n.t("share")

                    onClicked: ShareAyah.showShareAyahPicker(share, card.home.verseSharePayload())
                }
            }
        }
    }
}
