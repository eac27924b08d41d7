pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The Qur'an tab: one search over the 114 surahs, the 30 juz and the reading topics, and the
// khatam card that continues the cycle or sets where the reader already is.
ScreenBase {
    id: root

    property int tab: 0

    function openSurah(surah: int, ayah: int) {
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
        }
    ]

    QuranIndexModel {
        id: vm
    }

    Item {
        anchors.fill: parent

        Column {
            id: top

            spacing: 8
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
                        "label": "Sūrahs"
                    }, {
                        "value": 1,
                        "label": "Juz"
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
                lastReadName: vm.lastReadName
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

                    leading: String(number)
                    objectName: "surah-tile-" + number
                    subtitle: meaning + " · " + L10n.ayahCount(ayahCount) + " · " + revelation
                    title: name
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
                    leading: String(number)
                    leadingPrimary: true
                    objectName: "juz-tile-" + number
                    subtitle: L10n.t("startsAt").replace("{name}", startName + " " + Bidi.isolate(startSurah + ":" + startAyah))
                    title: L10n.t("juzWithName").replace("{n}", number).replace("{name}", name)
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
                spacing: 8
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
