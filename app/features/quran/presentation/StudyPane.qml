import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The study pane beside the verses in the reader's two-pane layout (only while a FoldSplit is
// split): the study ayah's reference, a hint, the verse (when known) and its tafsir. A new study
// ayah starts the list again at the top.
//   StudyPane { surah: 2; studyAyah: reader.position.studyAyah }
Rectangle {
    id: pane

    property int surah: 1
    property int studyAyah: 1
    // The reading language: the "locale" setting, "system" reading the interface language.
    readonly property string language: QuranSheets.readingLanguage(AppSettings.locale, L10n.language)

    color: Theme.surface
    objectName: "study-pane"

    StudyPaneModel {
        id: vm

        language: pane.language
        studyAyah: pane.studyAyah
        surah: pane.surah
    }

    TafsirModel {
        id: tafsir

        ayah: pane.studyAyah
        surah: pane.surah
    }

    Flickable {
        id: list

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: column.height + 20 + 32
        contentWidth: width
        objectName: "study-" + pane.surah + "-" + pane.studyAyah

        onObjectNameChanged: contentY = 0

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column

            width: list.width - 44
            x: 22
            y: 20

            Text {
                color: Theme.goldText
                font: Theme.monoFont(12, 600, 1.2)
                horizontalAlignment: Text.AlignLeft
                objectName: "study-ref"
                text: vm.surahName.toUpperCase() + "  " + Bidi.isolate(L10n.number(pane.surah) + ":" + L10n.number(pane.studyAyah))
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Item {
                height: Theme.space2
                width: 1
            }

            Text {
                color: Theme.secondaryText
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.4
                text: L10n.t("studyHint")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Item {
                height: Theme.space4
                width: 1
            }

            ArabicText {
                objectName: "study-arabic"
                sizeFactor: 0.85
                text: vm.arabic
                visible: vm.hasVerse
                width: parent.width
            }

            Item {
                height: Theme.space3
                visible: vm.hasVerse && pane.language !== "ar"
                width: 1
            }

            Text {
                color: Theme.goldText
                font: Qt.font({
                        "family": Theme.bodyLarge.font.family,
                        "pixelSize": Theme.bodyLarge.font.pixelSize * 14.5 / 15,
                        "italic": true
                    })
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.5
                objectName: "study-transliteration"
                text: vm.transliteration
                textFormat: Text.PlainText
                visible: vm.hasVerse && pane.language !== "ar"
                width: parent.width
                wrapMode: Text.Wrap
            }

            Item {
                height: Theme.space2
                visible: vm.hasVerse && pane.language !== "ar"
                width: 1
            }

            Text {
                color: Theme.text
                font: Theme.bodyLarge.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.65
                objectName: "study-translation"
                text: vm.translation
                textFormat: Text.PlainText
                visible: vm.hasVerse && pane.language !== "ar"
                width: parent.width
                wrapMode: Text.Wrap
            }

            Item {
                height: Theme.space5
                width: 1
            }

            Rectangle {
                color: Theme.divider
                height: 1
                width: parent.width
            }

            Item {
                height: Theme.space3
                width: 1
            }

            Text {
                color: Theme.primary
                font: Theme.labelFont(text, 11, 700, 0.6, true)
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("studyTafsir")
                textFormat: Text.PlainText
                width: parent.width
            }

            Item {
                height: Theme.space2
                width: 1
            }

            Item {
                height: 24 + 40 + 24
                visible: tafsir.loading
                width: parent.width

                BusyIndicator {
                    anchors.centerIn: parent
                    running: parent.visible
                }
            }

            // A failed cell and an empty list read the same here.
            Text {
                color: Theme.secondaryText
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignLeft
                objectName: "study-no-tafsir"
                text: L10n.t("noTafsirAvailable")
                textFormat: Text.PlainText
                visible: !tafsir.loading && (tafsir.error !== "" || tafsir.entries.count === 0)
                width: parent.width
                wrapMode: Text.Wrap
            }

            Repeater {
                model: tafsir.loading || tafsir.error !== "" ? [] : tafsir.entries

                Column {
                    id: entry

                    required property int index
                    required property string source
                    required property string text

                    bottomPadding: Theme.space4
                    objectName: "study-tafsir-" + index
                    spacing: Theme.space2
                    width: parent ? parent.width : 0

                    Text {
                        color: Theme.secondaryText
                        font: Theme.titleMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: entry.source
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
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
}
