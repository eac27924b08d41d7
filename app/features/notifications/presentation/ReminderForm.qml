pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The form of one custom reminder, new (editId -1: 06:30, every day, opens nothing) or stored. It
// stores nothing before "save"; "save" with an empty name or no day does nothing; a reminder the
// store refuses (the list is full) keeps the form open with a message at its bottom.
BottomSheet {
    id: sheet

    property int editId: -1

    columnSpacing: Theme.space3
    marginBottom: 20
    marginLeft: 22
    marginRight: 22
    marginTop: 4
    openingExtent: 0.9
    objectName: "reminder-form"

    palette.base: Theme.surface
    palette.button: Theme.surface
    palette.buttonText: Theme.text
    palette.highlight: Theme.accent
    palette.highlightedText: Theme.onAccent
    palette.mid: Theme.controlBorder
    palette.placeholderText: Theme.muted
    palette.text: Theme.text
    palette.window: Theme.surface
    palette.windowText: Theme.text

    Component.onCompleted: {
        if (sheet.editId >= 0)
            form.edit(sheet.editId);
    }

    ReminderFormModel {
        id: form

        onMessage: (text, durationMs) => {
            notice.text = text;
            noticeTimer.interval = durationMs;
            noticeTimer.restart();
        }
        onSaved: sheet.close()
    }

    Timer {
        id: noticeTimer

        onTriggered: notice.text = ""
    }

    component Label: Text {
        color: Theme.muted
        font: Theme.scriptFont(Theme.kicker, text)
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    Text {
        color: Theme.text
        font: Theme.sheetTitle.font
        horizontalAlignment: Text.AlignLeft
        text: form.isNew ? L10n.t("customReminderNew") : L10n.t("customReminderEdit")
        textFormat: Text.PlainText
        width: parent.width
    }

    Label {
        text: L10n.t("customReminderNameLabel")
        width: parent.width
    }

    OutlinedField {
        id: nameField

        objectName: "reminder-name"
        placeholderText: L10n.t("customReminderNameHint")
        text: form.name
        Accessible.name: L10n.t("customReminderNameLabel")

        onTextEdited: form.name = nameField.text
    }

    Label {
        text: L10n.t("customReminderBodyLabel")
        width: parent.width
    }

    // Up to two lines show; a longer text scrolls.
    OutlinedTextArea {
        objectName: "reminder-body"
        maxLines: 2
        text: form.body
        Accessible.name: L10n.t("customReminderBodyLabel")

        onTextChanged: form.body = text
    }

    Item {
        implicitHeight: Math.max(timeLabel.implicitHeight, timeButton.implicitHeight)
        width: parent.width

        Label {
            id: timeLabel

            anchors.left: parent.left
            anchors.right: timeButton.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t("customReminderTimeLabel")
        }

        Button {
            id: timeButton

            objectName: "reminder-time"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: form.timeText
            Accessible.name: L10n.t("customReminderTimeLabel") + " " + form.timeText

            onClicked: Sheets.open(timeButton, "qrc:/Tavrel/shared_ui/TimeOfDayPicker.qml", {
                    "hour": form.hour,
                    "minute": form.minute
                }).then(t => {
                    if (t)
                        form.setTime(t.hour, t.minute);
                })

            background: Rectangle {
                border.color: timeButton.visualFocus ? Theme.focusRing : Theme.controlBorder
                border.width: timeButton.visualFocus ? 2 : 1
                color: timeButton.hovered ? Theme.highlight : "transparent"
                implicitHeight: Theme.controlHeight
                radius: height / 2
            }
            contentItem: Row {
                spacing: Theme.space2
                LayoutMirroring.enabled: false

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.accent
                    name: "schedule"
                    size: 18
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.text
                    font: Theme.monoFont(Theme.bodyLarge.font.pixelSize, Font.Medium, 0)
                    text: timeButton.text
                    textFormat: Text.PlainText
                }
            }
        }
    }

    Label {
        text: L10n.t("customReminderDaysLabel")
        width: parent.width
    }

    Flow {
        spacing: Theme.space2
        width: parent.width

        Repeater {
            model: form.dayChips

            delegate: ChoiceChip {
                id: dayChip

                required property int bit
                required property string label
                required property bool marked

                objectName: "reminder-day-" + dayChip.bit
                selected: dayChip.marked
                text: dayChip.label

                onClicked: form.toggleDay(dayChip.bit)
            }
        }
    }

    Label {
        text: L10n.t("customReminderTargetLabel")
        width: parent.width
    }

    ComboBox {
        id: targetBox

        objectName: "reminder-target"
        currentIndex: form.targetIndex
        font: Theme.bodyLarge.font
        model: form.targets
        textRole: "label"
        valueRole: "value"
        width: parent.width
        Accessible.name: L10n.t("customReminderTargetLabel")

        onActivated: index => form.targetIndex = index

        background: FieldFrame {
            focused: targetBox.visualFocus
        }
    }

    // A refusal of the store, at the bottom of the form.
    Rectangle {
        objectName: "reminder-notice"
        color: Theme.snackBar
        height: noticeText.implicitHeight + 20
        radius: Theme.cardRadius
        visible: notice.text !== ""
        width: parent.width
        Accessible.name: notice.text
        Accessible.role: Accessible.AlertMessage

        Text {
            id: noticeText

            anchors.centerIn: parent
            color: Theme.snackBarText
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignHCenter
            text: notice.text
            textFormat: Text.PlainText
            width: parent.width - 32
            wrapMode: Text.Wrap
        }

        QtObject {
            id: notice

            property string text
        }
    }

    Row {
        layoutDirection: Qt.RightToLeft
        spacing: Theme.space3
        width: parent.width

        Button {
            id: saveButton

            objectName: "reminder-save"
            font: Theme.buttonLabel.font
            text: L10n.t("save")

            onClicked: form.save()

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: saveButton.visualFocus ? 2 : 0
                color: Theme.filledButtonBackground
                radius: height / 2
            }
            contentItem: Text {
                color: Theme.filledButtonForeground
                font: Theme.scriptFont(Theme.buttonLabel, saveButton.text)
                horizontalAlignment: Text.AlignHCenter
                leftPadding: Theme.space3
                rightPadding: Theme.space3
                text: saveButton.text
                textFormat: Text.PlainText
            }
        }

        Button {
            id: cancelButton

            objectName: "reminder-cancel"
            font: Theme.buttonLabel.font
            text: L10n.t("cancel")

            onClicked: sheet.close()

            background: Rectangle {
                border.color: cancelButton.visualFocus ? Theme.focusRing : Theme.controlBorder
                border.width: cancelButton.visualFocus ? 2 : 1
                color: "transparent"
                radius: height / 2
            }
            contentItem: Text {
                color: Theme.text
                font: Theme.scriptFont(Theme.buttonLabel, cancelButton.text)
                horizontalAlignment: Text.AlignHCenter
                leftPadding: Theme.space3
                rightPadding: Theme.space3
                text: cancelButton.text
                textFormat: Text.PlainText
            }
        }
    }
}
