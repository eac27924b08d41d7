pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The alert of one prayer: the alert-time chips and the sound rows. Nothing is stored here: "save"
// closes the sheet with {sound, offset}, "cancel" (or a tap outside) with no result.
BottomSheet {
    id: sheet

    property string title
    property string timeText
    // The screen's view model: it says which chip and which row are marked.
    property var screenModel
    property string _sound: "adzan"
    property int _offset: 0

    columnSpacing: Theme.space3
    marginBottom: 20
    marginLeft: 22
    marginRight: 22
    marginTop: 4
    openingExtent: 0.8

    Row {
        spacing: Theme.space3
        width: parent.width

        Text {
            color: Theme.text
            elide: Text.ElideRight
            font: Theme.sheetTitle.font
            horizontalAlignment: Text.AlignLeft
            text: sheet.title
            textFormat: Text.PlainText
            width: parent.width - timeLabel.width - parent.spacing
        }

        Text {
            id: timeLabel

            anchors.baseline: parent.children[0].baseline
            color: Theme.muted
            font: Theme.monoFont(Theme.bodyLarge.font.pixelSize, Font.Medium, 0)
            text: sheet.timeText
            textFormat: Text.PlainText
        }
    }

    Text {
        color: Theme.muted
        font: Theme.scriptFont(Theme.kicker, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("notifAlertTime")
        textFormat: Text.PlainText
        width: parent.width
    }

    Flow {
        spacing: Theme.space2
        width: parent.width

        Repeater {
            model: sheet.screenModel ? sheet.screenModel.offsetChoices(sheet._offset) : []

            delegate: Button {
                id: chip

                required property var modelData

                objectName: "notif-offset-" + Math.abs(chip.modelData.offset)
                checkable: false
                font: Theme.buttonLabel.font
                text: chip.modelData.label
                Accessible.checked: chip.modelData.marked
                Accessible.role: Accessible.RadioButton

                background: Rectangle {
                    border.color: chip.visualFocus ? Theme.focusRing : chip.modelData.marked ? Theme.accent : Theme.controlBorder
                    border.width: chip.visualFocus ? 2 : 1
                    color: chip.modelData.marked ? Theme.accent : "transparent"
                    radius: height / 2
                }
                contentItem: Text {
                    color: chip.modelData.marked ? Theme.onAccent : Theme.text
                    font: chip.font
                    horizontalAlignment: Text.AlignHCenter
                    text: chip.text
                    textFormat: Text.PlainText
                }

                onClicked: sheet._offset = chip.modelData.offset
            }
        }
    }

    Text {
        color: Theme.muted
        font: Theme.scriptFont(Theme.kicker, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("notifAlertType")
        textFormat: Text.PlainText
        width: parent.width
    }

    Column {
        width: parent.width

        Repeater {
            model: sheet.screenModel ? sheet.screenModel.soundChoices(sheet._sound) : []

            delegate: ItemDelegate {
                id: soundRow

                required property var modelData

                objectName: "notif-sound-" + soundRow.modelData.sound
                width: parent.width
                Accessible.checked: soundRow.modelData.marked
                Accessible.name: soundRow.modelData.label
                Accessible.role: Accessible.RadioButton

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: soundRow.visualFocus ? 2 : 0
                    color: soundRow.hovered ? Theme.highlight : "transparent"
                    radius: Theme.radiusControl
                }
                contentItem: Row {
                    spacing: Theme.space4

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.muted
                        name: soundRow.modelData.icon
                        size: Theme.iconSize
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        elide: Text.ElideRight
                        font: Theme.bodyLarge.font
                        horizontalAlignment: Text.AlignLeft
                        text: soundRow.modelData.label
                        textFormat: Text.PlainText
                        width: parent.width - 2 * Theme.iconSize - 2 * parent.spacing
                    }

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.accent
                        name: "check"
                        size: Theme.iconSize
                        visible: soundRow.modelData.marked
                    }
                }

                onClicked: sheet._sound = soundRow.modelData.sound
            }
        }
    }

    Row {
        layoutDirection: Qt.RightToLeft
        spacing: Theme.space3
        width: parent.width

        Button {
            id: saveButton

            objectName: "notif-save"
            font: Theme.buttonLabel.font
            text: L10n.t("save")

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: saveButton.visualFocus ? 2 : 0
                color: Theme.filledButtonBackground
                radius: height / 2
            }
            contentItem: Text {
                color: Theme.filledButtonForeground
                font: saveButton.font
                horizontalAlignment: Text.AlignHCenter
                leftPadding: Theme.space3
                rightPadding: Theme.space3
                text: saveButton.text
                textFormat: Text.PlainText
            }

            onClicked: {
                sheet.result = {
                    "sound": sheet._sound,
                    "offset": sheet._offset
                };
                sheet.close();
            }
        }

        Button {
            id: cancelButton

            objectName: "notif-cancel"
            flat: true
            font: Theme.buttonLabel.font
            text: L10n.t("cancel")

            background: Rectangle {
                border.color: cancelButton.visualFocus ? Theme.focusRing : Theme.controlBorder
                border.width: cancelButton.visualFocus ? 2 : 1
                color: "transparent"
                radius: height / 2
            }
            contentItem: Text {
                color: Theme.text
                font: cancelButton.font
                horizontalAlignment: Text.AlignHCenter
                leftPadding: Theme.space3
                rightPadding: Theme.space3
                text: cancelButton.text
                textFormat: Text.PlainText
            }

            onClicked: sheet.close()
        }
    }
}
