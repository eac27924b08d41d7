pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// How many minutes after (or before) its prayer a reminder comes: nine chips. For the charity
// reminder two day chips come first. A tap closes the sheet with {minutes: n} or {fridays: bool};
// closing it otherwise answers nothing.
BottomSheet {
    id: sheet

    // {minutes, label, marked}
    property var minuteChoices: []
    // {fridays, key, label, marked}; empty for every reminder but the charity one.
    property var dayChoices: []
    // "daily" or "ramadan": the chips are "<prefix>-offset-<n>".
    property string keyPrefix: "daily"

    columnSpacing: Theme.space4
    marginBottom: 22
    marginLeft: 22
    marginRight: 22
    marginTop: 4
    openingExtent: 0.6

    Flow {
        spacing: Theme.space2
        visible: sheet.dayChoices.length > 0
        width: parent.width

        Repeater {
            model: sheet.dayChoices

            delegate: ChoiceChip {
                id: dayChip

                required property var modelData

                objectName: "daily-sedekah-days-" + dayChip.modelData.key
                selected: dayChip.modelData.marked
                text: dayChip.modelData.label

                onClicked: {
                    sheet.result = {
                        "fridays": dayChip.modelData.fridays
                    };
                    sheet.close();
                }
            }
        }
    }

    Text {
        color: Theme.text
        font: Theme.sheetTitle.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("dailyOffsetTitle")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Flow {
        spacing: Theme.space2
        width: parent.width

        Repeater {
            model: sheet.minuteChoices

            delegate: ChoiceChip {
                id: minuteChip

                required property var modelData

                objectName: sheet.keyPrefix + "-offset-" + minuteChip.modelData.minutes
                selected: minuteChip.modelData.marked
                text: minuteChip.modelData.label

                onClicked: {
                    sheet.result = {
                        "minutes": minuteChip.modelData.minutes
                    };
                    sheet.close();
                }
            }
        }
    }
}
