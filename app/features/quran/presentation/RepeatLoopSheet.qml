pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The repeat-loop picker of one ayah (QuranSheets._showRepeatLoopPicker): how many times, and the
// pause between. Both start from the stored choices, read once when the sheet opens; a stored
// value that is no choice (7 from a backup) selects no chip and is used as it is. Start answers
// {reps, gap}; Cancel and a dismissal answer nothing.
BottomSheet {
    id: sheet

    property int surah: 1
    property int ayah: 1
    property string reference: ""
    // The current choices, given by the opener from the stored settings.
    property int reps: 10
    property int gap: 1

    readonly property var repChoices: [3, 5, 10, 25, -1]
    readonly property var gapChoices: [0, 1, 2, 5]

    marginBottom: 16
    marginTop: 4
    maxExtent: 1
    objectName: "loopSheet"
    openingExtent: 0.7

    component Label: Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.titleMedium, text)
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }

    component Gap: Item {
        width: 1
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        objectName: "loopTitle"
        text: L10n.t("loopPickerTitle").replace("{ref}", Bidi.isolate(sheet.reference))
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Gap {
        height: Theme.space4
    }

    Label {
        text: L10n.t("loopRepsLabel")
    }

    Gap {
        height: Theme.space2
    }

    Flow {
        spacing: Theme.space2
        width: parent.width

        Repeater {
            model: sheet.repChoices

            ChoiceChip {
                required property int modelData

                objectName: "loop-reps-" + (modelData < 0 ? "endless" : modelData)
                selected: sheet.reps === modelData
                text: modelData < 0 ? "∞" : Bidi.isolate(modelData + "×")

                onClicked: sheet.reps = modelData
            }
        }
    }

    Gap {
        height: Theme.space4
    }

    Label {
        text: L10n.t("loopGapLabel")
    }

    Gap {
        height: Theme.space2
    }

    Flow {
        spacing: Theme.space2
        width: parent.width

        Repeater {
            model: sheet.gapChoices

            ChoiceChip {
                required property int modelData

                objectName: "loop-gap-" + modelData
                selected: sheet.gap === modelData
                text: modelData === 0 ? L10n.t("loopGapNone") : Bidi.isolate(modelData + "s")

                onClicked: sheet.gap = modelData
            }
        }
    }

    Gap {
        height: Theme.space4
    }

    Row {
        spacing: Theme.space2
        width: parent.width

        PillButton {
            objectName: "loop-cancel"
            text: L10n.t("cancel")
            width: (parent.width - 10) / 2

            onClicked: sheet.close()
        }

        PillButton {
            filled: true
            iconName: "play_circle"
            objectName: "loop-start"
            text: L10n.t("loopStart")
            width: (parent.width - 10) / 2

            onClicked: {
                sheet.result = {
                    "reps": sheet.reps,
                    "gap": sheet.gap
                };
                sheet.close();
            }
        }
    }
}
