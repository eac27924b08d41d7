pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One ayah's actions and tafsir where no ayah card is on screen (QuranSheets.showAyahActionsSheet):
// the reference and five actions (play, bookmark, add to a playlist, copy, share) over the
// translation of the reading language and the tafsir: a progress circle, the failure, "no tafsir",
// or the entries in order. Messages after bookmark and copy show only while the sheet is open.
BottomSheet {
    id: sheet

    property int surah: 1
    property int ayah: 1

    readonly property color idleAction: vm.actionColor(Theme.dark)
    // The body's edge, and the gap around the rule under the translation and after an entry.
    readonly property real edge: Theme.space5
    readonly property real blockGap: 18
    readonly property real sourceGap: 6

    marginBottom: 0
    marginLeft: 0
    marginRight: 0
    marginTop: 0
    maxExtent: 0.95
    minExtent: 0.4
    objectName: "ayahActionsSheet"
    openingExtent: 0.7

    AyahActionsModel {
        id: vm

        ayah: sheet.ayah
        surah: sheet.surah
    }

    TafsirModel {
        id: tafsir

        ayah: sheet.ayah
        surah: sheet.surah
    }

    // Header: the reference over S:A at the start, the actions at the end; a rule under it.
    Item {
        height: header.height + Theme.space4
        width: parent.width

        Item {
            id: header

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            height: Math.max(titles.implicitHeight, actions.height)
            y: Theme.spaceHalf * 3

            Column {
                id: titles

                anchors.left: parent.left
                anchors.right: actions.left
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceHalf

                Text {
                    color: Theme.text
                    elide: Text.ElideRight
                    font.family: Theme.titleMedium.font.family
                    font.pixelSize: Theme.titleMedium.font.pixelSize
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignLeft
                    objectName: "ayahActionsReference"
                    text: vm.reference
                    textFormat: Text.PlainText
                    width: parent.width
                }
                Text {
                    color: Theme.muted
                    font: Theme.monoFont(11, 400, 0.4)
                    horizontalAlignment: Text.AlignLeft
                    text: Bidi.isolate(vm.verse)
                    textFormat: Text.PlainText
                    width: parent.width
                }
            }

            Row {
                id: actions

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.space1

                // Play from here; only this button follows the recitation.
                AyahAction {
                    readonly property bool playingHere: vm.recitation.playbackSurah === sheet.surah && vm.recitation.playbackAyah === sheet.ayah && vm.recitation.playing

                    color: playingHere ? Theme.goldText : sheet.idleAction
                    hasLongPress: true
                    iconName: playingHere ? "pause_circle" : "play_circle"
                    label: playingHere ? L10n.t("pause") : L10n.t("a11yPlayAyah")
                    objectName: "ayahActionsPlay"

                    onClicked: vm.play()
                    onLongPressed: QuranSheets._showRepeatLoopPicker(sheet.contentItem, sheet.surah, sheet.ayah)
                }
                AyahAction {
                    color: vm.saved ? Theme.goldText : sheet.idleAction
                    filledIcon: vm.saved
                    iconName: vm.saved ? "bookmark" : "bookmark_border"
                    label: vm.saved ? L10n.t("a11yRemoveBookmark") : L10n.t("a11yBookmark")
                    objectName: "ayahActionsBookmark"

                    onClicked: vm.toggleBookmark().then(wasSaved => {
                            if (sheet.opened)
                                RootMessenger.show(L10n.t(wasSaved ? "bookmarkRemoved" : "bookmarkAdded"), 2000);
                        })
                }
                AyahAction {
                    color: sheet.idleAction
                    iconName: "playlist_add"
                    label: L10n.t("playlistAddTo")
                    objectName: "ayahActionsPlaylist"

                    onClicked: QuranSheets.showAddToPlaylistSheet(sheet.contentItem, [vm.verse])
                }
                AyahAction {
                    color: sheet.idleAction
                    iconName: "content_copy"
                    label: L10n.t("a11yCopy")
                    objectName: "ayahActionsCopy"

                    onClicked: {
                        if (vm.copyToClipboard() && sheet.opened)
                            RootMessenger.show(L10n.t("copied"), 2000);
                    }
                }
                AyahAction {
                    id: shareAction

                    color: sheet.idleAction
                    iconName: "share"
                    label: L10n.t("share")
                    objectName: "ayahActionsShare"

                    onClicked: ShareAyah.showShareAyahPicker(shareAction, vm.sharePayload())
                }
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.outline
            height: 1
            width: parent.width
        }
    }

    // Body: the translation, the badge, then the tafsir by its state.
    Column {
        padding: sheet.edge
        width: parent.width

        Column {
            objectName: "ayahActionsTranslation"
            visible: vm.translation !== ""
            width: parent.width - 2 * sheet.edge

            Text {
                color: Theme.text
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.65
                opacity: 0.9
                text: vm.translation
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
            Item {
                height: sheet.blockGap
                width: 1
            }
            Rectangle {
                color: Theme.outline
                height: 1
                opacity: 0.5
                width: parent.width
            }
            Item {
                height: sheet.blockGap
                width: 1
            }
        }

        Rectangle {
            anchors.left: parent.left
            anchors.leftMargin: sheet.edge
            color: Theme.selectedFill
            height: badge.implicitHeight + 6
            radius: Theme.radiusSmall
            width: badge.implicitWidth + Theme.space4

            Text {
                id: badge

                anchors.centerIn: parent
                color: Theme.primary
                font: Theme.monoFont(10, 700, 0.4)
                text: "TAFSĪR"
                textFormat: Text.PlainText
            }
        }
        Item {
            height: Theme.space3
            width: 1
        }

        // Loading.
        Item {
            height: busy.implicitHeight + 2 * Theme.space6
            objectName: "ayahActionsLoading"
            visible: tafsir.loading
            width: parent.width - 2 * sheet.edge

            BusyIndicator {
                id: busy

                anchors.centerIn: parent
                running: parent.visible
            }
        }

        // Failure, or nothing found.
        Text {
            color: Theme.muted
            font: Theme.bodySmall.font
            horizontalAlignment: Text.AlignLeft
            objectName: "ayahActionsTafsirMessage"
            text: tafsir.error !== "" ? vm.tafsirFailure(tafsir.error) : L10n.t("noTafsirAvailable")
            textFormat: Text.PlainText
            topPadding: tafsir.error !== "" ? Theme.space3 : 0
            bottomPadding: topPadding
            visible: !tafsir.loading && (tafsir.error !== "" || tafsir.entries.count === 0)
            width: parent.width - 2 * sheet.edge
            wrapMode: Text.Wrap
        }

        Repeater {
            model: !tafsir.loading && tafsir.error === "" ? tafsir.entries : null

            Column {
                id: entry

                required property int index
                required property string source
                required property string text

                bottomPadding: sheet.blockGap
                objectName: "ayahActionsTafsir" + index
                spacing: sheet.sourceGap
                width: parent.width - 2 * sheet.edge

                Text {
                    color: Theme.muted
                    elide: Text.ElideRight
                    font: Theme.monoFont(10, 700, 0.4)
                    horizontalAlignment: Text.AlignLeft
                    text: entry.source.toUpperCase()
                    textFormat: Text.PlainText
                    width: parent.width
                }
                Text {
                    color: Theme.text
                    font: Theme.bodyMedium.font
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: 1.7
                    text: entry.text
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
