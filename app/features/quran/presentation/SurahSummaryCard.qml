import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The collapsible introduction of a surah near the top of the reader. It takes no space while the
// summaries load, after a failure and when the surah has none. Collapsed it shows four lines; a
// tap anywhere toggles the whole text and the "not yet reviewed" note.
//   SurahSummaryCard { surah: 2; language: readingLanguage; width: parent.width }
Item {
    id: card

    property int surah: 1
    // The reader's reading language ("id" and "ar" have their own summaries, the rest English).
    property string language: "en"
    // The outer margin (the reader: 20 at the sides, 16 above, none below).
    property real marginLeft: 20
    property real marginTop: 16
    property real marginRight: 20
    property real marginBottom: 0
    property bool expanded: false

    readonly property bool arabicLayout: summary.arabicLayout

    implicitHeight: summary.available ? marginTop + body.height + marginBottom : 0
    objectName: "surah-summary-card"
    visible: summary.available

    SurahSummaryModel {
        id: summary

        language: card.language
        surah: card.surah
    }

    SummaryParts {
        id: parts
    }

    AbstractButton {
        id: body

        Accessible.description: card.expanded ? L10n.t("surahAboutShowLess") : L10n.t("surahAboutShowMore")
        Accessible.name: L10n.t("surahAbout")
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        bottomPadding: Theme.space4
        height: implicitHeight
        hoverEnabled: true
        leftPadding: card.LayoutMirroring.enabled ? 12 : 16
        objectName: "surah-summary"
        rightPadding: card.LayoutMirroring.enabled ? 16 : 12
        topPadding: Theme.space3
        width: card.width - card.marginLeft - card.marginRight
        x: card.LayoutMirroring.enabled ? card.marginRight : card.marginLeft
        y: card.marginTop

        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()
        onClicked: card.expanded = !card.expanded

        background: Rectangle {
            border.color: body.visualFocus ? Theme.focusRing : Theme.divider
            border.width: body.visualFocus ? 2 : 1
            clip: true
            color: body.hovered ? Theme.hoverSurface : Theme.surface
            radius: Theme.dialogRadius
        }
        // The content names its parts, so it is built at once rather than deferred: intended.
        // qmllint disable deferred-property-id
        contentItem: Column {
            spacing: Theme.space2

            Item {
                height: Math.max(heading.implicitHeight, chevron.height)
                width: parent.width

                Text {
                    id: heading

                    anchors.left: parent.left
                    anchors.right: chevron.left
                    anchors.rightMargin: Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    elide: Text.ElideRight
                    font: parts.headingFont(text)
                    horizontalAlignment: Text.AlignLeft
                    text: card.arabicLayout ? L10n.t("surahAbout") : L10n.t("surahAbout").toUpperCase()
                    textFormat: Text.PlainText
                }

                Icon {
                    id: chevron

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    name: "expand_more"
                    rotation: card.expanded ? 180 : 0
                    size: 20

                    Behavior on rotation  {
                        NumberAnimation {
                            duration: Theme.reduceMotion ? 0 : 200
                        }
                    }
                }
            }

            Item {
                clip: true
                height: paragraph.height
                width: parent.width

                Behavior on height  {
                    NumberAnimation {
                        duration: Theme.reduceMotion ? 0 : 220
                        easing.type: Easing.OutCubic
                    }
                }

                Text {
                    id: paragraph

                    // Four lines until the card is opened.
                    readonly property bool preview: !card.expanded

                    color: Theme.text
                    elide: Text.ElideRight
                    font: card.arabicLayout ? Theme.bodyLarge.font : Theme.bodyMedium.font
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: card.arabicLayout ? 1.7 : 1.55
                    maximumLineCount: card.expanded ? 100000 : 4
                    objectName: "surah-summary-text"
                    text: summary.paragraph
                    textFormat: Text.StyledText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            Text {
                color: Theme.muted
                font: parts.unreviewedFont(card.arabicLayout)
                horizontalAlignment: Text.AlignLeft
                lineHeight: card.arabicLayout ? 1.6 : 1.45
                objectName: "surah-summary-unreviewed"
                text: L10n.t("surahAboutUnreviewed")
                textFormat: Text.PlainText
                topPadding: Theme.space1
                visible: card.expanded
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }
}
