import QtQuick
import Tavrel

// The summary of a surah as a bottom sheet (QuranSheets.showSurahSummary, from the mushaf): the
// heading, the whole paragraph and the "not yet reviewed" note.
BottomSheet {
    id: sheet

    property int surah: 1
    property string language: "en"

    columnSpacing: 0
    marginBottom: 24
    marginLeft: 24
    marginRight: 24
    marginTop: 4
    maxExtent: 1
    objectName: "surah-summary-sheet"
    openingExtent: 0.6

    SurahSummaryModel {
        id: summary

        language: sheet.language
        surah: sheet.surah
    }

    SummaryParts {
        id: parts
    }

    Text {
        color: Theme.muted
        font: parts.headingFont(text)
        horizontalAlignment: Text.AlignLeft
        text: summary.arabicLayout ? L10n.t("surahAbout") : L10n.t("surahAbout").toUpperCase()
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Item {
        height: Theme.space2
        width: 1
    }

    Text {
        color: Theme.text
        font: Theme.bodyLarge.font
        horizontalAlignment: Text.AlignLeft
        lineHeight: summary.arabicLayout ? 1.75 : 1.6
        objectName: "surah-summary-text"
        text: summary.paragraph
        textFormat: Text.StyledText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Item {
        height: Theme.space4
        width: 1
    }

    Text {
        color: Theme.muted
        font: parts.unreviewedFont(summary.arabicLayout)
        horizontalAlignment: Text.AlignLeft
        lineHeight: summary.arabicLayout ? 1.6 : 1.45
        objectName: "surah-summary-unreviewed"
        text: L10n.t("surahAboutUnreviewed")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }
}
