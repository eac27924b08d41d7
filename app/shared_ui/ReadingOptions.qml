import QtQuick
import Tavrel

// The reading options panel: the Arabic text size, the reading font and the line spacing, with a
// bismillah preview (`showPreview`) and the interface text size (`showTextSize`). Every change is
// written to the settings at once, so every open reader follows while a slider moves; while the
// settings load it shows their defaults.
Column {
    id: panel

    property bool showPreview: true
    property bool showTextSize: true
    readonly property color mutedColor: Theme.secondaryText
    readonly property var textScales: ["small", "normal", "large", "xLarge"]
    // A stored "huge" shows as the largest position.
    readonly property int textScaleIndex: Math.min(3, ArabicStyles.uiTextScaleIndex(AppSettings.uiTextScale))
    readonly property string sizeText: L10n.t("textSizePt").replace("{n}", L10n.number(Math.round(AppSettings.arabicTextPx)))

    spacing: 0

    ReadingPickers {
        id: pickers
    }

    Item {
        height: sizeKicker.height
        width: panel.width

        Kicker {
            id: sizeKicker

            anchors.left: parent.left
            anchors.right: sizeValue.left
            anchors.rightMargin: Theme.space2
            text: L10n.t("arabicTextSize")
        }

        Text {
            id: sizeValue

            objectName: "reading-arabic-size-value"
            anchors.right: parent.right
            anchors.verticalCenter: sizeKicker.verticalCenter
            color: Theme.muted
            font: Theme.monoFont(Theme.kicker.font.pixelSize, 500)
            text: panel.sizeText
            textFormat: Text.PlainText
        }
    }

    Item {
        height: sizeSlider.implicitHeight
        width: panel.width

        Text {
            id: smallGlyph

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            color: panel.mutedColor
            font: ArabicStyles.familyFont("Amiri", Theme.bodyMedium.font.pixelSize)
            text: "ع"
        }

        ReadingSlider {
            id: sizeSlider

            objectName: "reading-arabic-size"
            anchors.left: smallGlyph.right
            anchors.leftMargin: Theme.space2
            anchors.right: largeGlyph.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            from: 18
            stepSize: 1
            to: 48
            value: Math.max(18, Math.min(48, AppSettings.arabicTextPx))
            valueText: panel.sizeText

            Accessible.description: L10n.t("arabicTextSize")
            onMoved: AppSettings.arabicTextPx = value
        }

        Text {
            id: largeGlyph

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: panel.mutedColor
            font: ArabicStyles.familyFont("Amiri", Theme.headlineMedium.font.pixelSize * 24 / 22)
            text: "ع"
        }
    }

    Rectangle {
        objectName: "reading-preview"
        border.color: Theme.border
        border.width: 1
        color: Theme.cardSurface
        height: panel.showPreview ? preview.implicitHeight + 40 : 0
        radius: Theme.cardRadius
        visible: panel.showPreview
        width: panel.width

        ArabicText {
            id: preview

            text: "بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ"
            width: parent.width - 40
            x: 20
            y: 20
        }
    }

    Item {
        height: Theme.space4
        width: 1
    }

    Kicker {
        text: L10n.t("arabicFont")
        width: panel.width
    }

    Item {
        height: Theme.space2
        width: 1
    }

    ReadingPickerTile {
        objectName: "reading-arabic-font"
        label: L10n.t(ArabicStyles.arabicFontKey(AppSettings.arabicFont))
        width: panel.width

        onTapped: pickers.pickArabicFont(this)
    }

    Item {
        height: Theme.space4
        width: 1
    }

    Kicker {
        text: L10n.t("lineSpacing")
        width: panel.width
    }

    Item {
        height: Theme.space2
        width: 1
    }

    ReadingPickerTile {
        objectName: "reading-line-spacing"
        label: L10n.t(ArabicStyles.lineSpacingKey(AppSettings.lineSpacing))
        width: panel.width

        onTapped: pickers.pickLineSpacing(this)
    }

    Column {
        visible: panel.showTextSize
        width: panel.width

        Item {
            height: Theme.space4
            width: 1
        }

        Kicker {
            text: L10n.t("textSize")
            width: panel.width
        }

        ReadingSlider {
            id: textSizeSlider

            objectName: "reading-text-size"
            from: 0
            stepSize: 1
            to: 3
            value: Math.max(0, panel.textScaleIndex)
            valueText: textSizeLabel.text
            width: panel.width

            Accessible.description: L10n.t("textSize")
            onMoved: AppSettings.uiTextScale = panel.textScales[Math.round(value)]
        }

        Text {
            id: textSizeLabel

            objectName: "reading-text-size-label"
            color: Theme.muted
            font: Theme.labelFont(text, Theme.bodySmall.font.pixelSize, 500, 0)
            horizontalAlignment: Text.AlignHCenter
            text: L10n.t(ArabicStyles.uiTextScaleKey(panel.textScales[Math.max(0, panel.textScaleIndex)]))
            textFormat: Text.PlainText
            width: panel.width
        }
    }
}
