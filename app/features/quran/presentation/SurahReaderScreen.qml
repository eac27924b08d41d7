import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// One surah, ayah by ayah: the header band with the surah's names, the summary, the bismillah,
// one card per ayah (a lazy list, so a long surah opens at once), the source credit, and in
// khatam mode the bar to the previous and next surah. The model finds and measures the ayah
// items after each frame: it brings the requested ayah into view, follows the recitation and, in
// khatam mode, records the reading position.
ScreenBase {
    id: root

    // Route parameters.
    property int n: 1
    property var ayah: undefined
    property bool khatam: false
    property bool embedded: false

    readonly property bool compactHeader: height < 500
    // Selection mode shows in the list view only; with the mushaf view on it waits as it is.
    readonly property bool selecting: vm.selection.active && !AppSettings.quranMushafView

    function showSpeedSheet() {
        Sheets.open(root, "qrc:/Tavrel/features/quran/presentation/AutoScrollSpeedSheet.qml", {
                "pace": panelActions.pace
            }).then(pace => {
                if (pace !== undefined && panelActions)
                    panelActions.storePace(pace);
            });
    }
    readonly property bool wholeSurahCurrent: vm.recitation.playbackSurah === vm.surah && vm.recitation.playbackAyah === 0
    readonly property bool wholeSurahPlaying: wholeSurahCurrent && vm.recitation.playing

    // Back leaves the screen, except inside the Qur'an screen's pane.
    showBack: !embedded && (AppRouter.canPop || backFallback !== "")
    title: vm.surahName
    contentMaxWidth: Infinity
    // Back first ends a selection, then leaves.
    backHandler: () => root.selecting ? (vm.selection.end(), true) : false
    headerReplaced: selecting
    headerReplacement: [
        Row {
            objectName: "selection-bar"
            anchors.fill: parent
            anchors.leftMargin: Theme.space2
            anchors.rightMargin: Theme.space2
            spacing: Theme.space1

            HeaderIconButton {
                objectName: "sel-close"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                label: L10n.t("cancel")

                onClicked: vm.selection.end()
            }
            // A live region: screen readers announce each new count.
            ThrottledSemantics {
                objectName: "sel-count"
                anchors.verticalCenter: parent.verticalCenter
                label: L10n.t("selectedCount").replace("{n}", L10n.number(vm.selection.count))
                liveRegion: true
                minInterval: 0
                width: parent.width - 4 * Theme.controlHeight - 4 * parent.spacing

                Text {
                    color: Theme.text
                    elide: Text.ElideRight
                    font: Theme.appBarTitle.font
                    text: L10n.t("selectedCount").replace("{n}", L10n.number(vm.selection.count))
                    textFormat: Text.PlainText
                    width: parent.width
                }
            }
            HeaderIconButton {
                objectName: "sel-all"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "select_all"
                label: L10n.t("selectAll")

                onClicked: vm.selection.selectAll()
            }
            HeaderIconButton {
                objectName: "sel-clear"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "deselect"
                label: L10n.t("selectionClear")

                onClicked: vm.selection.clear()
            }
            HeaderIconButton {
                objectName: "sel-add"
                anchors.verticalCenter: parent.verticalCenter
                enabled: vm.selection.count > 0
                iconName: "playlist_add"
                label: L10n.t("playlistAddTo")
                opacity: enabled ? 1 : 0.45

                onClicked: {
                    QuranSheets.showAddToPlaylistSheet(root, vm.selection.verses(vm.surah)).then(added => {
                            // The reader may have closed while the sheet was open.
                            if (added && vm)
                                vm.selection.end();
                        });
                }
            }
        }
    ]

    actions: [
        HeaderIconButton {
            objectName: "reader-recitation"
            iconName: root.wholeSurahPlaying ? "pause_circle" : "play_circle"
            label: root.wholeSurahPlaying ? L10n.t("pause") : L10n.t("playSurah")
            onClicked: vm.recitation.recitationButton()
        },
        HeaderIconButton {
            id: moreButton

            objectName: "reader-more"
            iconName: "more_vert"
            label: L10n.t("more")
            onClicked: panel.open()
        }
    ]

    SurahReaderModel {
        id: vm

        ayah: root.ayah
        khatam: root.khatam
        surah: root.n

        onCycleCompleted: number => QuranSheets.showKhatamCelebration(root, number)
        onCycleStarted: RootMessenger.show(L10n.t("khatamCycleStartedToast"), 3000)
    }

    Connections {
        function onAnimateTo(offset) {
            scrollAnimation.stop();
            scrollAnimation.to = list.originY + offset;
            scrollAnimation.start();
        }

        target: vm.position
    }

    ReaderPanelModel {
        id: panelActions

        surah: vm.surah

        onMessage: (text, ms) => RootMessenger.show(text, ms)
    }

    ReaderActionsPanel {
        id: panel

        actions: panelActions
        parent: T.Overlay.overlay
        reader: vm

        onSpeedRequested: root.showSpeedSheet()
    }

    // One item that always fills the content area (see KhatamScreen: a direct child that shows or
    // hides re-measures the screen while it is laid out).
    Item {
        anchors.fill: parent

        BusyIndicator {
            objectName: "reader-loading"
            anchors.centerIn: parent
            running: visible
            visible: !vm.loaded
        }

        ListView {
            id: list

            objectName: "reader-list"
            anchors.bottom: navBar.visible ? navBar.top : parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 800
            clip: true
            // The origin at the last change, to tell whether the list was at its top.
            property real keptOriginY: 0

            // No current item: the list would keep it built wherever the reader scrolls.
            currentIndex: -1
            model: AppSettings.quranMushafView ? null : vm.ayahs
            reuseItems: true
            visible: vm.loaded

            ScrollBar.vertical: ScrollBar {
            }

            header: ReaderHeader {
                compact: root.compactHeader  // qmllint disable unqualified
                reader: vm  // qmllint disable unqualified
                width: list.width  // qmllint disable unqualified
            }

            // Qt 6.4 cannot create a list's header or footer from a bound file, so this file is not
            // bound and its three list components name the model unqualified.
            delegate: AyahRow {
                reader: vm  // qmllint disable unqualified
                width: list.width  // qmllint disable unqualified
            }

            // With the mushaf view the list has no rows, and its footer carries the whole surah as
            // running text above the credit.
            footer: Column {
                spacing: Theme.space2
                topPadding: Theme.space4
                bottomPadding: Theme.space8
                width: list.width  // qmllint disable unqualified

                Loader {
                    id: mushafLoader

                    active: AppSettings.quranMushafView
                    visible: active
                    width: parent.width

                    sourceComponent: MushafReaderView {
                        reader: vm  // qmllint disable unqualified
                        // The list's view in this item's terms, a screen's room on either side.
                        shownTop: list.contentY - (list.footerItem ? list.footerItem.y : 0) - mushafLoader.y - list.height  // qmllint disable unqualified
                        shownBottom: shownTop + 3 * list.height  // qmllint disable unqualified
                    }
                }
                GoldDivider {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.space12 * 2
                }
                Text {
                    objectName: "reader-credit"
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.muted
                    font: Theme.monoFont(Theme.labelSmall.font.pixelSize, 500, 0.6)
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.credit  // qmllint disable unqualified
                    textFormat: Text.PlainText
                    width: parent.width - 32
                    wrapMode: Text.Wrap

                    LayoutMirroring.enabled: false
                }
            }

            Component.onCompleted: vm.position.attach(list)
            onContentYChanged: vm.position.scrolled()
            onMovementStarted: {
                vm.recitation.userScrolled();
                vm.autoScroll.stop();
            }
            // The header grows when the summary arrives; a list still at its top stays there.
            onOriginYChanged: {
                if (vm.targetAyah <= 1 && Math.abs(contentY - keptOriginY) < 1)
                    contentY = originY;
                keptOriginY = originY;
            }
            onMovementEnded: vm.recitation.userScrolled()

            NumberAnimation {
                id: scrollAnimation

                duration: Theme.reduceMotion ? 0 : 350
                easing.type: Easing.OutCubic
                property: "contentY"
                target: list

                onFinished: vm.position.animationFinished()
            }
        }

        AutoScrollControls {
            objectName: "autoscroll-controls"
            anchors.bottom: navBar.visible ? navBar.top : parent.bottom
            anchors.bottomMargin: Theme.space4
            anchors.right: parent.right
            anchors.rightMargin: Theme.space4
            pace: panelActions.pace
            scroller: vm.autoScroll
            vertical: root.khatam
            visible: AppSettings.quranAutoScrollVisible && vm.loaded

            onSpeedRequested: root.showSpeedSheet()
        }

        KhatamNavBar {
            id: navBar

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            nextName: vm.nextName
            previousName: vm.previousName
            reachedEnd: vm.position.reachedEnd
            visible: root.khatam && vm.loaded

            onGo: surah => vm.goToSurah(surah)
            currentSurah: vm.surah
        }
    }
}
