import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "Remind me" beside a daily feature (the home cards, the dhikr reader): shown while that daily
// reminder is off (and, but for bedtime, once a place is saved); a tap asks for permission, turns
// it on and confirms in the root message area. It hides itself as soon as the reminder is on.
//   RemindMeChip { kind: "evening"; label: L10n.t("dailyOfferEvening") }
Button {
    id: chip

    // A DailyKind name: "morning", "evening", "kahf", "fast", "history", "bedtime", "sedekah".
    property string kind
    // The chip's text; "remindMe" when empty.
    property string label

    objectName: "remind-" + chip.kind
    font: Theme.buttonLabel.font
    text: chip.label !== "" ? chip.label : L10n.t("remindMe")
    visible: model.shown
    Accessible.name: chip.text

    onClicked: ReminderOffers.offerDailyReminder(chip, chip.kind)

    RemindMeChipModel {
        id: model

        kind: chip.kind
    }

    background: Rectangle {
        border.color: chip.visualFocus ? Theme.focusRing : Theme.controlBorder
        border.width: chip.visualFocus ? 2 : 1
        color: chip.hovered ? Theme.highlight : "transparent"
        implicitHeight: Theme.chipHeight
        radius: height / 2
    }
    contentItem: Row {
        spacing: Theme.space2

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.accent
            name: "notifications_none"
            size: 18
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font: Theme.scriptFont(Theme.buttonLabel, chip.text)
            text: chip.text
            textFormat: Text.PlainText
        }
    }
}
