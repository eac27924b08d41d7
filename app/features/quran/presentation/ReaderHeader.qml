import QtQuick
import Tavrel

// The top of the surah reader's list: the band with the surah's names (it scrolls away under the
// screen's toolbar), the surah summary and the bismillah card (not before surah 9).
Column {
    id: root

    required property SurahReaderModel reader
    property bool compact: false

    spacing: Theme.space4
    bottomPadding: Theme.space4

    // 280 with the 56-pixel toolbar above it; 150 in a low window, without the star.
    Item {
        objectName: "reader-header-band"
        height: root.compact ? 94 : 224
        width: root.width

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop {
                    color: Theme.brandGroundLight
                    position: 0
                }
                GradientStop {
                    color: Theme.brandGround
                    position: 1
                }
            }
        }
        IslamicPatternBackground {
            anchors.fill: parent
            animate: false
            color: Theme.gold
            patternOpacity: 0.05
            tileSize: 80
        }

        Column {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: root.compact ? 10 : 18
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: root.compact ? 3 : 6
            width: parent.width - 32

            IslamicStar {
                objectName: "reader-header-star"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 56
                visible: !root.compact

                Text {
                    color: Theme.headerStarNumber
                    font: Theme.monoFont(Theme.bodyMedium.font.pixelSize, 700)
                    text: L10n.number(root.reader.surah)
                    textFormat: Text.PlainText
                }
            }
            Text {
                color: Theme.brandCream
                font: ArabicStyles.familyFont("Amiri Quran", Theme.headlineLarge.font.pixelSize * (root.compact ? 1 : 1.25))
                horizontalAlignment: Text.AlignHCenter
                text: root.reader.arabicName
                textFormat: Text.PlainText
                width: parent.width

                LayoutMirroring.enabled: false
            }
            GoldDivider {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.space10 * 2
            }
            Text {
                color: Theme.brandSand
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignHCenter
                text: root.reader.meaning + "  ·  " + Bidi.isolate(L10n.ayahCount(root.reader.ayahCount)) + "  ·  " + root.reader.revelationLabel
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }

    SurahSummaryCard {
        anchors.horizontalCenter: parent.horizontalCenter
        language: root.reader.language
        marginLeft: 0
        marginRight: 0
        marginTop: 0
        surah: root.reader.surah
        width: Math.min(root.width - 32, Theme.readableWidth)
    }

    MihrabCard {
        objectName: "reader-bismillah"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.space2
        visible: root.reader.hasBismillah && !(AppSettings.quranMushafView && AppSettings.quranPaperMode)
        width: Math.min(root.width - 32, Theme.readableWidth)

        ArabicText {
            arabicTextPx: AppSettings.arabicTextPx * 0.95
            horizontalAlignment: Text.AlignHCenter
            text: root.reader.bismillahArabic
            width: parent.width
        }
        Text {
            color: Theme.goldText
            font.family: Theme.serifFamily
            font.italic: true
            font.pixelSize: Theme.bodyMedium.font.pixelSize
            horizontalAlignment: Text.AlignHCenter
            text: root.reader.bismillahTransliteration
            textFormat: Text.PlainText
            visible: root.reader.showLatin
            width: parent.width
            wrapMode: Text.Wrap
        }
        Text {
            color: Theme.muted
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignHCenter
            text: root.reader.bismillahTranslation
            textFormat: Text.PlainText
            visible: root.reader.showLatin
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
