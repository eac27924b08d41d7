import QtQuick
import Tavrel

// The reading page: a preview of Arabic text in the current reading settings, then the script,
// the Arabic size, the interface text size and the theme; each change shows at once.
OnboardingStepScaffold {
    id: page

    required property OnboardingScreenModel vm

    body: L10n.t("obReadingBody")
    title: L10n.t("obReadingTitle")

    Rectangle {
        objectName: "ob-reading-preview"
        border.color: Theme.border
        border.width: 1
        color: Theme.cardSurface
        height: preview.implicitHeight + 32
        radius: Theme.cardRadius
        width: parent.width

        ArabicText {
            id: preview

            horizontalAlignment: Text.AlignHCenter
            text: "ٱلْحَمْدُ لِلَّهِ رَبِّ ٱلْعَـٰلَمِينَ"
            width: parent.width - 32
            x: 16
            y: 16
        }
    }

    Item {
        height: Theme.space4
        width: 1
    }

    Kicker {
        text: L10n.t("obScript")
        width: parent.width
    }

    Item {
        height: Theme.space2
        width: 1
    }

    OnboardingChipRow {
        width: parent.width

        ChoiceChip {
            objectName: "ob-script-uthmani"
            selected: AppSettings.arabicFont === "uthmani"
            text: L10n.t("fontUthmani")

            onClicked: page.vm.chooseScript("uthmani")
        }

        ChoiceChip {
            objectName: "ob-script-indoPak"
            selected: AppSettings.arabicFont === "indoPak"
            text: L10n.t("fontIndoPak")

            onClicked: page.vm.chooseScript("indoPak")
        }
    }

    Item {
        height: Theme.space4
        width: 1
    }

    // The Arabic size: 18 to 48 points; a stored size outside that puts the slider at the nearer
    // end while the label keeps the stored value. Every step is published at once; the settings
    // file is written once the slider rests.
    Item {
        implicitHeight: sizeLabel.implicitHeight
        width: parent.width

        Kicker {
            anchors.left: parent.left
            anchors.right: sizeLabel.left
            anchors.rightMargin: Theme.space2
            text: L10n.t("obArabicSize")
        }

        Text {
            id: sizeLabel

            objectName: "ob-arabic-size-label"
            anchors.right: parent.right
            color: Theme.text
            font: Theme.segmentLabel.font
            text: L10n.t("textSizePt").replace("{n}", L10n.number(Math.round(AppSettings.arabicTextPx)))
            textFormat: Text.PlainText
        }
    }

    ReadingSlider {
        objectName: "ob-arabic-size"
        from: 18
        stepSize: 1
        to: 48
        value: Math.max(18, Math.min(48, AppSettings.arabicTextPx))
        valueText: sizeLabel.text
        width: parent.width

        onMoved: page.vm.setArabicSize(value)
    }

    Item {
        height: Theme.space2
        width: 1
    }

    Kicker {
        text: L10n.t("textSize")
        width: parent.width
    }

    Item {
        height: Theme.space2
        width: 1
    }

    OnboardingChipRow {
        width: parent.width

        ChoiceChip {
            objectName: "ob-text-small"
            selected: AppSettings.uiTextScale === "small"
            text: L10n.t("sizeSmall")

            onClicked: page.vm.chooseTextScale("small")
        }

        ChoiceChip {
            objectName: "ob-text-normal"
            selected: AppSettings.uiTextScale === "normal"
            text: L10n.t("sizeDefault")

            onClicked: page.vm.chooseTextScale("normal")
        }

        ChoiceChip {
            objectName: "ob-text-large"
            selected: AppSettings.uiTextScale === "large"
            text: L10n.t("sizeLarge")

            onClicked: page.vm.chooseTextScale("large")
        }

        ChoiceChip {
            objectName: "ob-text-xLarge"
            selected: AppSettings.uiTextScale === "xLarge"
            text: L10n.t("sizeXLarge")

            onClicked: page.vm.chooseTextScale("xLarge")
        }
    }

    Item {
        height: Theme.space4
        width: 1
    }

    Kicker {
        text: L10n.t("theme")
        width: parent.width
    }

    Item {
        height: Theme.space2
        width: 1
    }

    OnboardingChipRow {
        width: parent.width

        ChoiceChip {
            objectName: "ob-theme-dark"
            selected: AppSettings.themeMode === "dark"
            text: L10n.t("themeDark")

            onClicked: page.vm.chooseTheme("dark")
        }

        ChoiceChip {
            objectName: "ob-theme-light"
            selected: AppSettings.themeMode === "light"
            text: L10n.t("themeLight")

            onClicked: page.vm.chooseTheme("light")
        }

        ChoiceChip {
            objectName: "ob-theme-system"
            selected: AppSettings.themeMode === "system"
            text: L10n.t("themeSystem")

            onClicked: page.vm.chooseTheme("system")
        }
    }
}
