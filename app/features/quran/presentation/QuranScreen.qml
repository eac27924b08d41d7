pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The Qur'an tab: one search over the 114 surahs, the 30 juz and the reading topics, and the
// khatam card that continues the cycle or sets where the reader already is. The list pane is one
// item in every layout: on a screen split at a hinge it moves to one side (the end side in
// right-to-left text) and the surah reader opens on the other instead of as a new screen, and it
// keeps its tab, query and scroll when the layout changes.
Rectangle {
    id: root

    property int tab: 0
    // The verse shown in the reader pane while split: a surah, and an ayah or 0. Replaced whole, so
    // a reader never sees a selection other than its own.
    property var selection: ({
            "surah": 1,
            "ayah": 0
        })
    readonly property bool rightToLeft: L10n.language === "ar"
    // This screen's route; the explanation opens on its own only while it is the current one.
    readonly property string routePath: "/quran"

    function openSurah(surah: int, ayah: int) {
        if (split.isSplit) {
            root.selection = {
                "surah": surah,
                "ayah": ayah
            };
            return;
        }
        AppRouter.push(ayah > 0 ? "/surah/" + surah + "?ayah=" + ayah : "/surah/" + surah);
    }

    function setPosition() {
        Sheets.open(root, "qrc:/Tavrel/features/quran/presentation/SetPositionSheet.qml").then(surah => {
                if (surah === undefined || surah === null)
                    return;
                vm.setPosition(surah).then(() => {
                        if (root.visible)
                            RootMessenger.show(L10n.t("khatamContinueAt").replace("{surah}", QuranIndexTexts.surahName(surah)).replace("{ayah}", Bidi.isolate("1")), 2000);
                    });
            });
    }

    function surahMenu(surah: int) {
        Sheets.open(root, "qrc:/Tavrel/features/quran/presentation/SurahMenuSheet.qml", {
                "surah": surah
            }).then(add => {
                if (add === true && root.visible)
                    QuranSheets.showAddToPlaylistSheet(root, QuranIndexTexts.surahVerses(surah));
            });
    }

    // The khatam explanation; the promise settles once it has closed.
    function showKhatamInfoModal() {
        return Sheets.open(root, "qrc:/Tavrel/features/quran/presentation/KhatamInfoDialog.qml", {
                "paragraphs": QuranIndexTexts.paragraphs(L10n.t("khatamModalBody")),
                "store": dontShowAgain => vm.gotIt(dontShowAgain)
            });
    }

    // After the first frame: the explanation, once a run, unless the reader asked not to see it
    // again or the screen is no longer the current one.
    function showInfoOnStart() {
        if (!root.visible || AppRouter.path !== root.routePath || !vm.takeStartExplanation())
            return;
        root.showKhatamInfoModal();
    }

    color: Theme.canvas
    objectName: "quran-screen"

    Connections {
        id: firstFrame

        function onFrameSwapped() {
            firstFrame.enabled = false;
            root.showInfoOnStart();
        }

        target: root.Window.window
    }

    FoldSplit {
        id: split

        anchors.fill: parent
    }

    // The reader pane beside the list while split: a new reader for each selection, made with its
    // verse as plain values, so the one it replaces never follows the new selection.
    Item {
        id: readerPane

        function rebuild() {
            reader.source = "";
            if (!split.isSplit)
                return;
            reader.setSource("qrc:/Tavrel/features/quran/presentation/SurahReaderScreen.qml", {
                    "ayah": root.selection.ayah > 0 ? root.selection.ayah : undefined,
                    "embedded": true,
                    "n": root.selection.surah,
                    "objectName": "quran-pane-" + root.selection.surah + "-" + root.selection.ayah
                });
        }

        parent: root.rightToLeft ? split.startArea : split.endArea
        anchors.fill: parent
        visible: split.isSplit

        Loader {
            id: reader

            anchors.fill: parent
        }
        Connections {
            function onIsSplitChanged() {
                readerPane.rebuild();
            }

            target: split
        }
        Connections {
            function onSelectionChanged() {
                readerPane.rebuild();
            }

            target: root
        }
    }

    ScreenBase {
        id: listPane

        parent: !split.isSplit ? split.singleArea : root.rightToLeft ? split.endArea : split.startArea
        anchors.fill: parent
        objectName: "quran-list-pane"
        title: L10n.t("quran")

        actions: [
            HeaderIconButton {
                objectName: "quran-mushaf"
                iconName: "auto_stories"
                label: L10n.t("mushafTitle")
                onClicked: AppRouter.push("/mushaf")
            },
            HeaderIconButton {
                objectName: "quran-playlists"
                iconName: "queue_music"
                label: L10n.t("playlists")
                onClicked: AppRouter.push("/playlists")
            },
            HeaderIconButton {
                objectName: "quran-khatam"
                iconName: "book"
                label: L10n.t("khatamTitle")
                onClicked: AppRouter.push("/khatam")
            },
            HeaderIconButton {
                objectName: "quran-khatam-info"
                iconName: "info"
                label: L10n.t("khatamModalTitle")
                onClicked: root.showKhatamInfoModal()
            }
        ]

        QuranIndexModel {
            id: vm
        }

        Item {
            anchors.fill: parent

            Column {
                id: top

                spacing: Theme.space2
                width: parent.width

                PremiumSearchField {
                    objectName: "quran-search"
                    hint: L10n.t("search") + ": \u201C" + L10n.t("quran") + "\u201D"
                    width: parent.width - 32
                    x: 16

                    onTextChanged: vm.query = text
                }

                PremiumSegmented {
                    objectName: "quran-tabs"
                    options: [{
                            "value": 0,
                            "label": L10n.t("quranTabSurahs")
                        }, {
                            "value": 1,
                            "label": L10n.t("quranTabJuz")
                        }, {
                            "value": 2,
                            "label": L10n.t("themes")
                        }]
                    value: root.tab
                    width: parent.width - 32
                    x: 16

                    onSelected: value => root.tab = value
                }

                KhatamHeroCard {
                    hasLastRead: vm.hasLastRead
                    juz: vm.lastReadJuz
                    lastReadAyah: vm.lastReadAyah
                    lastReadName: L10n.surahTitle(vm.lastReadName, vm.lastReadArabicName)
                    width: parent.width

                    onContinueTapped: AppRouter.push(vm.continueRoute)
                    onSetPositionTapped: root.setPosition()
                }
            }

            // The three pages; each keeps its own scroll position.
            Item {
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: top.bottom

                ListView {
                    objectName: "quran-surahs"
                    anchors.fill: parent
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    model: vm.surahs
                    visible: root.tab === 0

                    ScrollBar.vertical: ScrollBar {
                    }

                    delegate: IndexTile {
                        id: surahTile

                        required property int number
                        required property string name
                        required property string arabicName
                        required property string meaning
                        required property int ayahCount
                        required property string revelation

                        leading: L10n.number(number)
                        objectName: "surah-tile-" + number
                        selected: split.isSplit && number === root.selection.surah
                        subtitle: meaning + " · " + L10n.ayahCount(ayahCount) + " · " + revelation
                        title: name
                        titleIsTransliteration: true
                        trailingArabic: arabicName
                        width: ListView.view.width

                        onClicked: root.openSurah(surahTile.number, 0)
                        onPressAndHold: root.surahMenu(surahTile.number)
                    }
                }

                ListView {
                    objectName: "quran-juz"
                    anchors.fill: parent
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    model: vm.juz
                    visible: root.tab === 1

                    ScrollBar.vertical: ScrollBar {
                    }

                    delegate: IndexTile {
                        id: juzTile

                        required property int number
                        required property string name
                        required property string startName
                        required property int startSurah
                        required property int startAyah

                        chevron: true
                        leading: L10n.number(number)
                        leadingPrimary: true
                        objectName: "juz-tile-" + number
                        subtitle: L10n.t("startsAt").replace("{name}", startName + " " + Bidi.isolate(L10n.number(startSurah) + ":" + L10n.number(startAyah)))
                        title: L10n.t("juzWithName").replace("{n}", L10n.number(number)).replace("{name}", name)
                        width: ListView.view.width

                        onClicked: root.openSurah(juzTile.startSurah, juzTile.startAyah)
                    }
                }

                ListView {
                    objectName: "quran-topics"
                    anchors.fill: parent
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    model: vm.topics
                    visible: root.tab === 2

                    ScrollBar.vertical: ScrollBar {
                    }

                    delegate: TopicTile {
                        width: ListView.view.width

                        onOpen: (surah, ayah) => root.openSurah(surah, ayah)
                    }
                }

                // No match in this tab.
                Column {
                    objectName: "quran-no-results"
                    anchors.centerIn: parent
                    spacing: Theme.space2
                    visible: (root.tab === 0 ? vm.surahs.count : root.tab === 1 ? vm.juz.count : vm.topics.count) === 0
                    width: parent.width - 64

                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: Theme.muted
                        name: "search_off"
                        size: 40
                    }
                    Text {
                        color: Theme.muted
                        font: Theme.bodyMedium.font
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.t("noResults")
                        width: parent.width
                    }
                }
            }
        }
    }
}
