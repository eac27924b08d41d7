import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One verse of the surah reader: its number and reference, the Arabic (plain or in tajweed
// colours), the transliteration and translation of the reading language, and six actions:
// bookmark, play from here (long press: the repeat loop), add to a playlist, tafsir, copy and
// share. In selection mode a tick takes the actions' place. The card keeps no state of its own:
// the reader hands it everything; only the play action reads the recitation (through `reader`).
AbstractButton {
    id: card

    required property SurahReaderModel reader
    property int surah: 0
    property int ayah: 0
    property string surahName
    property string arabic
    property string transliteration
    property string translation
    property string markup
    property bool saved: false
    property bool showLatin: true
    property bool target: false
    property bool recited: false
    property bool paper: false
    property bool selecting: false
    property bool selected: false
    // The card lies in a two-pane split: tafsir goes to the study pane beside it.
    property bool split: false

    readonly property string reference: surah + ":" + ayah
    // The reference as shown, in the interface's digits.
    readonly property string shownReference: L10n.number(surah) + ":" + L10n.number(ayah)
    readonly property var look: reader.cardStyle(paper, selected, recited, target, Theme.dark, Theme.surface, Theme.outline, Theme.primary, Theme.text)

    signal tapped
    signal longPressedCard
    signal study(int ayah)

    objectName: "ayah-card-" + reference
    bottomPadding: Theme.space4
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    implicitHeight: content.implicitHeight + topPadding + bottomPadding
    leftPadding: Theme.space5
    rightPadding: Theme.space5
    topPadding: Theme.space4

    Accessible.name: shownReference
    Accessible.role: Accessible.ListItem
    Accessible.selectable: selecting
    Accessible.selected: selecting && selected
    onClicked: tapped()
    onPressAndHold: if (!selecting)
        longPressedCard()

    background: Rectangle {
        border.color: card.visualFocus ? Theme.focusRing : card.look.border
        border.width: card.visualFocus ? 2 : card.look.borderWidth
        color: card.look.background
        radius: Theme.sheetRadius

        Behavior on border.color  {
            ColorAnimation {
                duration: Theme.reduceMotion ? 0 : 220
                easing.type: Easing.OutCubic
            }
        }
        Behavior on color  {
            ColorAnimation {
                duration: Theme.reduceMotion ? 0 : 220
                easing.type: Easing.OutCubic
            }
        }

        // The desktop copy command copies the verse under the pointer.
        CitationTarget {
            anchors.fill: parent
            textFunction: () => card.reader.copyText(card.ayah)
        }
    }

    // The content lies over the button rather than in its deferred contentItem, since it names
    // its parts.
    contentItem: Item {
    }

    Column {
        id: content

        spacing: 0
        width: card.availableWidth
        x: card.leftPadding
        y: card.topPadding

        Item {
            id: headerRow

            height: Math.max(36, actions.height)
            width: parent.width

            AyahMedallion {
                id: medallion

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                number: card.ayah
                numberColor: card.look.reference
            }
            Text {
                anchors.left: medallion.right
                anchors.leftMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: card.look.reference
                font: Theme.monoFont(Theme.labelSmall.font.pixelSize, 600, 0.8)
                text: Bidi.isolate(card.shownReference)
                textFormat: Text.PlainText
            }

            // Selection mode: a tick in place of the actions.
            Icon {
                objectName: "ayah-check-" + card.ayah
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                color: card.selected ? Theme.primary : card.look.action
                filled: card.selected
                name: card.selected ? "check_circle" : "radio_button_unchecked"
                size: 22
                visible: card.selecting
            }

            Row {
                id: actions

                readonly property real room: headerRow.width - medallion.width - 10 - 48

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                scale: Math.min(1, room / implicitWidth)
                spacing: Theme.space1
                transformOrigin: LayoutMirroring.enabled ? Item.Left : Item.Right
                visible: !card.selecting

                AyahAction {
                    color: card.saved ? Theme.goldText : card.look.action
                    filledIcon: card.saved
                    iconName: card.saved ? "bookmark" : "bookmark_border"
                    label: card.saved ? L10n.t("a11yRemoveBookmark") : L10n.t("a11yBookmark")

                    onClicked: card.reader.toggleBookmark(card.ayah).then(wasSaved => {
                            if (card.visible)
                                RootMessenger.show(L10n.t(wasSaved ? "bookmarkRemoved" : "bookmarkAdded"), 2000);
                        })
                }

                // Play from here; only this action follows the recitation.
                AyahAction {
                    readonly property bool here: card.reader.recitation.playbackSurah === card.surah && card.reader.recitation.playbackAyah === card.ayah
                    readonly property bool playingHere: here && card.reader.recitation.playing
                    readonly property bool loopingHere: here && card.reader.recitation.loopTotal !== 0

                    objectName: "ayah-play-" + card.reference
                    color: playingHere || loopingHere ? Theme.goldText : card.look.action
                    hasLongPress: true
                    iconName: loopingHere ? "repeat_one" : playingHere ? "pause_circle" : "play_circle"
                    label: playingHere ? L10n.t("pause") : L10n.t("a11yPlayAyah")

                    onClicked: card.reader.recitation.playFromAyah(card.ayah)
                    onLongPressed: QuranSheets._showRepeatLoopPicker(card, card.surah, card.ayah)
                }
                AyahAction {
                    color: card.look.action
                    iconName: "playlist_add"
                    label: L10n.t("playlistAddTo")

                    onClicked: QuranSheets.showAddToPlaylistSheet(card, [card.reference])
                }
                AyahAction {
                    color: card.look.action
                    iconName: "menu_book"
                    label: L10n.t("studyTafsir")

                    onClicked: {
                        if (card.split)
                            card.study(card.ayah);
                        else
                            QuranSheets.showTafsirSheet(card, card.surah, card.ayah);
                    }
                }
                AyahAction {
                    color: card.look.action
                    iconName: "content_copy"
                    label: L10n.t("a11yCopy")

                    onClicked: {
                        if (card.reader.copyToClipboard(card.ayah))
                            RootMessenger.show(L10n.t("copied"), 2000);
                    }
                }
                AyahAction {
                    color: card.look.action
                    iconName: "share"
                    label: L10n.t("share")

                    onClicked: ShareAyah.showShareAyahPicker(card, card.reader.sharePayload(card.ayah))
                }
            }
        }

        Item {
            height: Theme.space4
            width: 1
        }

        TajweedAyah {
            arabic: card.arabic
            ink: card.look.ink
            markup: card.markup
            // The tajweed colours of the cream page; the dimmed paper takes the dark theme's.
            paper: card.paper && !Theme.dark
            width: parent.width
        }

        Column {
            objectName: "ayah-latin"
            visible: card.showLatin
            width: parent.width

            Item {
                height: Theme.space4
                width: 1
            }
            Text {
                color: card.look.reference
                font.family: Theme.serifFamily
                font.italic: true
                font.pixelSize: Theme.bodyLarge.font.pixelSize
                horizontalAlignment: Text.AlignRight
                lineHeight: 1.55
                text: card.transliteration
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
            Column {
                visible: card.translation !== ""
                width: parent.width

                Item {
                    height: Theme.space3
                    width: 1
                }
                Rectangle {
                    color: Theme.border
                    height: 1
                    opacity: 0.5
                    width: parent.width
                }
                Item {
                    height: Theme.space3
                    width: 1
                }
                Text {
                    color: card.look.ink
                    font: Theme.bodyMedium.font
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: 1.65
                    opacity: 0.85
                    text: card.translation
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
