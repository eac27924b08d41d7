import QtQuick
import Tavrel

// One hadith: a chip naming the book and number, copy, share and keep at the end of its first row,
// then the Arabic text (right to left, in the reading style) and the Indonesian text, each only
// when it has one. The desktop copy command copies the hadith under the pointer.
Rectangle {
    id: card

    required property HadithBookModel book
    // The roles of the book's card rows.
    required property int place
    required property string number
    required property string chip
    required property string arabic
    required property string indonesian
    required property bool favorite
    // The reading style of the Arabic text (from the screen, so every card shares one).
    required property var arabicStyle

    objectName: "hadith-card-" + place
    border.color: Theme.border
    border.width: 1
    color: Theme.cardSurface
    implicitHeight: content.implicitHeight + 2 * Theme.space4
    radius: Theme.cardRadius

    Accessible.name: chip
    Accessible.role: Accessible.ListItem

    CitationTarget {
        anchors.fill: parent
        textFunction: () => card.book.copyText(card.place)
    }

    Column {
        id: content

        spacing: Theme.space3
        width: parent.width - 2 * Theme.space4
        x: Theme.space4
        y: Theme.space4

        Item {
            height: Math.max(chipItem.height, actions.height)
            width: parent.width

            CitationChip {
                id: chipItem

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                maximumWidth: parent.width - actions.width - Theme.space2
                text: card.chip
            }

            Row {
                id: actions

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                HeaderIconButton {
                    objectName: "hadith-copy-" + card.place
                    iconName: "content_copy"
                    label: L10n.t("shareCopyText")

                    onClicked: {
                        if (card.book.copyToClipboard(card.place))
                            RootMessenger.show(L10n.t("copied"), 2000);
                    }
                }
                HeaderIconButton {
                    objectName: "hadith-share-" + card.place
                    iconName: "share"
                    label: L10n.t("share")

                    onClicked: ShareAyah.showShareAyahPicker(card, card.book.sharePayload(card.place))
                }
                HeaderIconButton {
                    objectName: "hadith-favorite-" + card.place
                    iconColor: card.favorite ? Theme.goldText : Theme.muted
                    iconFilled: card.favorite
                    iconName: card.favorite ? "bookmark" : "bookmark_border"
                    label: card.favorite ? L10n.t("a11yRemoveBookmark") : L10n.t("a11yBookmark")

                    onClicked: card.book.toggleFavorite(card.place)
                }
            }
        }

        Text {
            objectName: "hadith-arabic-" + card.place
            color: Theme.text
            font: card.arabicStyle.font
            horizontalAlignment: Text.AlignRight
            lineHeight: card.arabicStyle.lineAdvance
            lineHeightMode: Text.FixedHeight
            text: card.arabic
            textFormat: Text.PlainText
            visible: card.arabic !== ""
            width: parent.width
            wrapMode: Text.Wrap

            LayoutMirroring.enabled: false
        }

        // Latin text keeps to its own side, also in a right-to-left window.
        Text {
            objectName: "hadith-indonesian-" + card.place
            color: Theme.text
            font: Theme.bodyMedium.font
            lineHeight: Theme.bodyMedium.lineHeight
            text: card.indonesian
            textFormat: Text.PlainText
            visible: card.indonesian !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
