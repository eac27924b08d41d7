pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// Tajweed colours on one page: two verses in the theme's colours, the same on the paper card, and
// a word whose middle letters are one rule group (it must stay joined). `openRule`, when set, opens
// that rule's sheet over the page. Reached only from tests and tools/screenshot.
Rectangle {
    id: page

    property string openRule
    readonly property bool narrow: width < 600
    readonly property real margin: narrow ? 20 : 40
    readonly property var verses: ["بِسْمِ <tajweed class=ham_wasl>ٱ</tajweed>للَّهِ <tajweed class=ham_wasl>ٱ</tajweed><tajweed class=laam_shamsiyah>ل</tajweed>رَّحْمَ<tajweed class=madda_normal>ـٰ</tajweed>نِ <tajweed class=ham_wasl>ٱ</tajweed><tajweed class=laam_shamsiyah>ل</tajweed>رَّح<tajweed class=madda_normal>ِي</tajweed>مِ<span class=end>١</span>", "<tajweed class=ham_wasl>ٱ</tajweed>لَّذِينَ يُؤْمِنُونَ بِ<tajweed class=ham_wasl>ٱ</tajweed>لْغَيْبِ وَيُقِيمُونَ <tajweed class=ham_wasl>ٱ</tajweed><tajweed class=laam_shamsiyah>ل</tajweed>صَّلَو<tajweed class=madda_normal>ٰ</tajweed>ةَ وَمِ<tajweed class=idgham_shafawi>مَّ</tajweed>ا رَزَقْنَ<tajweed class=madda_normal>ـٰ</tajweed>هُمْ يُ<tajweed class=ikhafa>نف</tajweed>ِقُونَ<span class=end>٣</span>", "إِ<tajweed class=ghunnah>نَّ</tajweed> <tajweed class=ham_wasl>ٱ</tajweed>للَّهَ عَلَىٰ كُلِّ شَىْءٍ قَ<tajweed class=qalaqah>دِ</tajweed>يرٌ <tajweed class=unknown_rule>وَ</tajweed>هُدً<tajweed class=idgham_wo_ghunnah>ى لِّ</tajweed>لْمُتَّقِينَ<span class=end>٢٠</span>"]

    color: Theme.canvas

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: GalleryOptions.rightToLeft

    component Card: Rectangle {
        id: card

        property bool paper: false
        property string title

        border.color: Theme.border
        color: paper ? TajweedRules.paperSurface : Theme.cardSurface
        height: cardColumn.implicitHeight + 32
        radius: Theme.cardRadius
        width: parent.width

        Column {
            id: cardColumn

            spacing: Theme.space2
            width: parent.width - 32
            x: 16
            y: 16

            Kicker {
                color: card.paper ? TajweedRules.paperInk : Theme.secondaryText
                text: card.title
                width: parent.width
            }

            Repeater {
                model: page.verses

                TajweedText {
                    required property string modelData

                    markup: modelData
                    paper: card.paper
                    width: cardColumn.width
                }
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 2 * page.margin

        Column {
            id: content

            spacing: Theme.space5
            width: Math.min(page.width - 2 * page.margin, Theme.readableWidth)
            x: (page.width - width) / 2
            y: page.margin

            Card {
                title: Theme.dark ? "Tajweed · dark" : "Tajweed · light"
            }

            Card {
                paper: true
                title: "Tajweed · paper"
            }
        }
    }

    Timer {
        interval: 0
        running: page.openRule !== ""

        onTriggered: {
            Theme.reduceMotion = true;
            TajweedRules.showTajweedRuleSheet(page, page.openRule, Theme.dark);
        }
    }
}
