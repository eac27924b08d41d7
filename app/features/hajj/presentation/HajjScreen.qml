pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A step-by-step guide to umrah and to hajj in two tabs. Each step is a card with its badge, an
// explanation, the words said there and their source; the two counted umrah steps open the round
// counter.
ScreenBase {
    id: root

    // 0 umrah, 1 hajj; kept while the screen lives.
    property int tab: 0
    // The steps in order: badge, the title and body keys, the Arabic and the source ("" for
    // none), and for a counted step the button's label key and the counter's route.
    readonly property var umrahSteps: [{
            "badge": "01",
            "key": "umrah1",
            "arabic": "لَبَّيْكَ ٱللَّهُمَّ لَبَّيْك، لَبَّيْكَ لَا شَرِيكَ لَكَ لَبَّيْك",
            "source": "Bukhari 1549, Muslim 1184"
        }, {
            "badge": "02",
            "key": "umrah2",
            "arabic": "بِسْمِ ٱللَّهِ وَٱللَّهُ أَكْبَر",
            "source": "Bukhari 1613, Ahmad 4628",
            "action": "umrahCountRounds",
            "route": "/hajj/counter?mode=tawaf"
        }, {
            "badge": "03",
            "key": "umrah3",
            "arabic": "وَٱتَّخِذُوا۟ مِن مَّقَامِ إِبْرَٰهِۦمَ مُصَلًّۭى",
            "source": "Quran 2:125, Muslim 1218"
        }, {
            "badge": "04",
            "key": "umrah4",
            "arabic": "إِنَّ ٱلصَّفَا وَٱلْمَرْوَةَ مِن شَعَائِرِ ٱللَّه",
            "source": "Quran 2:158",
            "action": "umrahCountLaps",
            "route": "/hajj/counter?mode=say"
        }, {
            "badge": "05",
            "key": "umrah5",
            "arabic": "",
            "source": "Bukhari 1727"
        }]
    readonly property var hajjSteps: [{
            "badge": "08-Dhu",
            "key": "hajj1",
            "arabic": "",
            "source": "Muslim 1218"
        }, {
            "badge": "09-Day",
            "key": "hajj2",
            "arabic": "لَا إِلَٰهَ إِلَّا ٱللَّهُ وَحْدَهُ لَا شَرِيكَ لَه، لَهُ ٱلْمُلْكُ وَلَهُ ٱلْحَمْدُ وَهُوَ عَلَىٰ كُلِّ شَيْءٍ قَدِير",
            "source": "Tirmidhi 889 · Hajj is ʿArafah"
        }, {
            "badge": "09-Eve",
            "key": "hajj3",
            "arabic": "",
            "source": "Bukhari 1672"
        }, {
            "badge": "10-Day",
            "key": "hajj4",
            "arabic": "",
            "source": "Muslim 1218"
        }, {
            "badge": "11-13",
            "key": "hajj5",
            "arabic": "",
            "source": "Bukhari 1747"
        }, {
            "badge": "Last",
            "key": "hajj6",
            "arabic": "",
            "source": "Bukhari 1755"
        }]

    objectName: "hajj-screen"
    title: L10n.t("hajj")

    // One tab: its kicker, the steps and the closing source.
    component Guide: Flickable {
        id: guide

        required property string kicker
        required property var steps

        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: column.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column

            spacing: Theme.space3
            width: guide.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space2

            Kicker {
                text: guide.kicker
                width: parent.width
            }
            Repeater {
                model: guide.steps

                RitualCard {
                    required property var modelData

                    actionLabel: modelData.action ? L10n.t(modelData.action) : ""
                    actionRoute: modelData.route ?? ""
                    arabic: modelData.arabic
                    badge: modelData.badge
                    body: L10n.t(modelData.key + "Body")
                    objectName: "ritual-" + modelData.badge
                    source: modelData.source
                    title: L10n.t(modelData.key + "Title")
                }
            }
            CitationChip {
                objectName: "hajj-fiqh-citation"
                anchors.horizontalCenter: parent.horizontalCenter
                maximumWidth: parent.width
                text: L10n.t("hajjClassicalFiqhCitation")
            }
        }
    }

    PremiumSegmented {
        id: tabs

        objectName: "hajj-tabs"
        options: [{
                "value": 0,
                "label": L10n.t("hajjTabUmrah")
            }, {
                "value": 1,
                "label": L10n.t("hajjTabHajj")
            }]
        value: root.tab
        width: parent.width - 2 * Theme.space4
        x: Theme.space4
        y: Theme.space1

        onSelected: value => root.tab = value
    }
    Item {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabs.bottom
        anchors.topMargin: Theme.space2

        Guide {
            anchors.fill: parent
            kicker: L10n.t("hajjUmrahKicker")
            objectName: "hajj-umrah"
            steps: root.umrahSteps
            visible: root.tab === 0
        }
        Guide {
            anchors.fill: parent
            kicker: L10n.t("hajjMainKicker")
            objectName: "hajj-main"
            steps: root.hajjSteps
            visible: root.tab === 1
        }
    }
}
