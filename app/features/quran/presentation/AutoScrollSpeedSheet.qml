pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The exact auto-scroll pace: three presets and a slider of 10 to 90 ayahs a minute. It starts at
// the stored pace; a pace outside the slider's range puts the handle at the nearer end and stays
// as it is until a chip or the slider changes it. Save answers the pace; Cancel and a dismissal
// answer nothing.
BottomSheet {
    id: sheet

    // The stored pace, given by the opener.
    property int pace: 40
    property int working: pace

    readonly property var presets: [{
            "key": "autoScrollPresetTartil",
            "value": 25
        }, {
            "key": "autoScrollPresetMedium",
            "value": 40
        }, {
            "key": "autoScrollPresetFast",
            "value": 60
        }]

    marginBottom: 16
    marginTop: 4
    objectName: "autoscroll-speed-sheet"
    openingExtent: 0.6

    component Gap: Item {
        width: 1
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        text: L10n.t("autoScrollSpeedTitle")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }
    Gap {
        height: Theme.space4
    }
    Flow {
        spacing: Theme.space2
        width: parent.width

        Repeater {
            model: sheet.presets

            ChoiceChip {
                required property var modelData

                objectName: "autoscroll-preset-" + modelData.value
                selected: sheet.working === modelData.value
                text: L10n.t(modelData.key)

                onClicked: sheet.working = modelData.value
            }
        }
    }
    Gap {
        height: Theme.space4
    }
    Text {
        objectName: "autoscroll-custom"
        color: Theme.text
        font: Theme.bodyMedium.font
        text: L10n.t("autoScrollCustomLabel").replace("{n}", L10n.number(sheet.working))
        textFormat: Text.PlainText
        width: parent.width
    }
    ReadingSlider {
        objectName: "autoscroll-slider"
        from: 10
        stepSize: 1
        to: 90
        value: Math.max(10, Math.min(90, sheet.working))
        valueText: L10n.t("autoScrollCustomLabel").replace("{n}", L10n.number(sheet.working))
        width: parent.width

        onMoved: sheet.working = Math.round(value)
    }
    Gap {
        height: Theme.space4
    }
    Row {
        spacing: Theme.space2
        width: parent.width

        PillButton {
            objectName: "autoscroll-cancel"
            text: L10n.t("cancel")
            width: (parent.width - parent.spacing) / 2

            onClicked: sheet.close()
        }
        PillButton {
            objectName: "autoscroll-save"
            filled: true
            text: L10n.t("save")
            width: (parent.width - parent.spacing) / 2

            onClicked: {
                sheet.result = sheet.working;
                sheet.close();
            }
        }
    }
}
