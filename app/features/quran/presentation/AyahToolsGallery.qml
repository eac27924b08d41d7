import QtQuick
import Tavrel

// The per-ayah tools on one page: the surah summary card (collapsed and expanded), the gold
// dividers at the reader's two widths and the study pane. `openSheet` ("share", "shareHadith",
// "loop", "tafsir", "actions", "summary") opens that sheet over the page. Reached only from tests and
// tools/screenshot.
Rectangle {
    id: page

    property string openSheet: ""
    readonly property bool narrow: width < 600
    readonly property string language: GalleryOptions.language
    readonly property var ayahPayload: ({
            "arabic": "ٱللَّهُ لَآ إِلَـٰهَ إِلَّا هُوَ ٱلْحَىُّ ٱلْقَيُّومُ",
            "transliteration": "Allāhu lā ilāha illā huwal-ḥayyul-qayyūm",
            "translation": language === "ar" ? "" : "Allah - there is no deity except Him, the Ever-Living, the Sustainer of existence.",
            "reference": language === "ar" ? "[البقرة: 255]" : "Qur'an 2:255 (Al-Baqarah)",
            "source": "Tanzil · Uthmani · alquran.cloud",
            "translationName": language === "ar" ? null : "Sahih International"
        })
    readonly property var hadithPayload: ({
            "arabic": "إِنَّمَا الْأَعْمَالُ بِالنِّيَّاتِ",
            "transliteration": "",
            "translation": "Actions are only by intentions.",
            "reference": "Bukhari 1",
            "source": "",
            "translationName": null
        })

    color: Theme.canvas

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: GalleryOptions.rightToLeft

    Component.onCompleted: Theme.reduceMotion = true

    Flickable {
        anchors.fill: parent
        contentHeight: content.height + 40

        Column {
            id: content

            spacing: Theme.space4
            width: page.width

            SurahSummaryCard {
                language: page.language
                surah: 2
                width: parent.width
            }

            SurahSummaryCard {
                expanded: true
                language: page.language
                surah: 112
                width: parent.width
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.space10

                GoldDivider {
                    width: Theme.space10 * 2
                }

                GoldDivider {
                    width: Theme.space12 * 2
                }
            }

            Row {
                spacing: Theme.space3
                x: 20

                PillButton {
                    id: shareButton

                    objectName: "open-share"
                    text: L10n.t("share")

                    onClicked: ShareAyah.showShareAyahPicker(shareButton, page.ayahPayload)
                }

                PillButton {
                    id: loopButton

                    filled: true
                    iconName: "repeat_one"
                    objectName: "open-loop"
                    text: L10n.t("loopStart")

                    onClicked: QuranSheets._showRepeatLoopPicker(loopButton, 2, 255)
                }
            }

            StudyPane {
                height: Theme.readableWidth / 2
                studyAyah: 255
                surah: 2
                width: Math.min(parent.width, 420)
            }
        }
    }

    Timer {
        interval: 0
        running: page.openSheet !== ""

        onTriggered: {
            if (page.openSheet === "share")
                ShareAyah.showShareAyahPicker(page, page.ayahPayload);
            else if (page.openSheet === "shareHadith")
                ShareAyah.showShareAyahPicker(page, page.hadithPayload);
            else if (page.openSheet === "loop")
                QuranSheets._showRepeatLoopPicker(page, 2, 255);
            else if (page.openSheet === "tafsir")
                QuranSheets.showTafsirSheet(page, 2, 255);
            else if (page.openSheet === "actions")
                QuranSheets.showAyahActionsSheet(page, 2, 255);
            else if (page.openSheet === "summary")
                QuranSheets.showSurahSummary(page, 2);
        }
    }
}
