pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// Choice chips (one marked, several marked) and swipe-to-reveal rows; a chip click moves the mark,
// a swipe or the Delete key on a row shows what it reported. Reached only from tests and
// tools/screenshot.
Rectangle {
    id: page

    property int chosen: 2
    property int days: 0x15
    property string lastReveal: ""

    color: Theme.canvas

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: GalleryOptions.rightToLeft

    Column {
        spacing: 16
        width: Math.min(parent.width - 40, Theme.sheetMaxWidth)
        x: (parent.width - width) / 2
        y: 20

        Kicker {
            text: "Choice chips"
        }

        Flow {
            spacing: 8
            width: parent.width

            Repeater {
                model: ["0 min", "10 min", "15 min", "20 min", "30 min", "45 min"]

                delegate: ChoiceChip {
                    id: one

                    required property int index
                    required property string modelData

                    objectName: "gallery-chip-" + one.index
                    selected: one.index === page.chosen
                    text: one.modelData

                    onClicked: page.chosen = one.index
                }
            }
        }

        Flow {
            spacing: 8
            width: parent.width

            Repeater {
                model: ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]

                delegate: ChoiceChip {
                    id: day

                    required property int index
                    required property string modelData

                    selected: (page.days & (1 << day.index)) !== 0
                    text: day.modelData

                    onClicked: page.days ^= 1 << day.index
                }
            }
        }

        Kicker {
            text: "Swipe to reveal"
        }

        Column {
            width: parent.width

            Repeater {
                model: ["Duha prayer", "Read one page"]

                delegate: SwipeRevealRow {
                    id: swipeRow

                    required property string modelData

                    objectName: "gallery-swipe-" + swipeRow.modelData
                    text: swipeRow.modelData
                    width: parent.width

                    onRevealed: page.lastReveal = swipeRow.modelData

                    contentItem: Text {
                        color: Theme.text
                        font: Theme.bodyLarge.font
                        horizontalAlignment: Text.AlignLeft
                        leftPadding: 20
                        text: swipeRow.text
                        textFormat: Text.PlainText
                        topPadding: 16
                        bottomPadding: 16
                    }
                }
            }
        }

        Text {
            objectName: "gallery-swipe-report"
            color: Theme.muted
            font: Theme.bodyMedium.font
            text: page.lastReveal
        }
    }
}
