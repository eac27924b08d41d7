pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The time-of-day picker: wheels of hours and minutes (and morning/afternoon on a 12-hour face,
// which follows the platform's time format), in a bottom sheet. "OK" closes it with {hour, minute}
// (hour 0..23); "cancel", Escape or a tap outside close it with no result, changing nothing.
//   Sheets.open(item, "qrc:/Tavrel/shared_ui/TimeOfDayPicker.qml", { hour: 21, minute: 0 })
//       .then(t => { if (t) vm.setTime(t.hour, t.minute) })
BottomSheet {
    id: sheet

    property int hour: 0
    property int minute: 0
    property string title: L10n.t("timePickerTitle")
    property bool twelveHour: !TimeOfDay.twentyFourHour
    readonly property int chosenHour: twelveHour ? TimeOfDay.fromTwelve(hours.currentIndex === 0 ? 12 : hours.currentIndex, half.currentIndex === 1) : hours.currentIndex

    function pad(n: int): string {
        return L10n.digits(n < 10 ? "0" + n : "" + n);
    }

    columnSpacing: Theme.space4
    marginBottom: 20
    marginLeft: 22
    marginRight: 22
    marginTop: 4
    openingExtent: 0.7
    objectName: "time-picker"

    Component.onCompleted: hours.forceActiveFocus()

    component Wheel: Tumbler {
        id: wheel

        property string label
        property var labels: []

        activeFocusOnTab: true
        readonly property real wheelHeight: 176
        implicitHeight: wheelHeight
        readonly property real wheelWidth: 72
        implicitWidth: wheelWidth
        visibleItemCount: 5
        Accessible.name: wheel.label
        Accessible.role: Accessible.SpinBox
        Keys.onDownPressed: wheel.currentIndex = (wheel.currentIndex + 1) % wheel.count
        Keys.onUpPressed: wheel.currentIndex = (wheel.currentIndex + wheel.count - 1) % wheel.count

        background: Rectangle {
            border.color: wheel.activeFocus ? Theme.focusRing : "transparent"
            border.width: Theme.strokeBold
            color: "transparent"
            radius: Theme.radiusTile

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.highlight
                height: Theme.controlHeight
                radius: Theme.cardRadius
                width: parent.width
                z: -1
            }
        }
        delegate: Component {
            Text {
                id: cell

                required property int index

                color: cell.index === wheel.currentIndex ? Theme.text : Theme.muted
                font: Theme.monoFont(Theme.titleLarge.font.pixelSize, cell.index === wheel.currentIndex ? Font.DemiBold : Font.Normal, 0)
                horizontalAlignment: Text.AlignHCenter
                opacity: 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2) * 0.6
                text: wheel.labels[cell.index] || ""
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    Text {
        color: Theme.text
        font: Theme.sheetTitle.font
        horizontalAlignment: Text.AlignLeft
        text: sheet.title
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    // Times read left to right in every language.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        layoutDirection: Qt.LeftToRight
        spacing: Theme.space2
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: false

        Wheel {
            id: hours

            objectName: "time-picker-hours"
            currentIndex: sheet.twelveHour ? sheet.hour % 12 : sheet.hour
            label: L10n.t("timePickerHours")
            labels: {
                const out = [];
                for (let i = 0; i < (sheet.twelveHour ? 12 : 24); ++i)
                    out.push(sheet.twelveHour ? L10n.number(i === 0 ? 12 : i) : sheet.pad(i));
                return out;
            }
            model: sheet.twelveHour ? 12 : 24
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font: Theme.monoFont(Theme.titleLarge.font.pixelSize, Font.DemiBold, 0)
            text: ":"
        }

        Wheel {
            id: minutes

            objectName: "time-picker-minutes"
            currentIndex: sheet.minute
            label: L10n.t("timePickerMinutes")
            labels: {
                const out = [];
                for (let i = 0; i < 60; ++i)
                    out.push(sheet.pad(i));
                return out;
            }
            model: 60
        }

        Wheel {
            id: half

            objectName: "time-picker-half"
            currentIndex: sheet.hour >= 12 ? 1 : 0
            implicitWidth: wheelWidth + Theme.space2
            label: L10n.t("timePickerAm") + " / " + L10n.t("timePickerPm")
            labels: [L10n.t("timePickerAm"), L10n.t("timePickerPm")]
            model: 2
            visible: sheet.twelveHour
            wrap: false
        }
    }

    Row {
        layoutDirection: Qt.RightToLeft
        spacing: Theme.space3
        width: parent.width

        Button {
            id: okButton

            objectName: "time-picker-ok"
            font: Theme.buttonLabel.font
            text: L10n.t("timePickerOk")

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: okButton.visualFocus ? 2 : 0
                color: Theme.filledButtonBackground
                radius: height / 2
            }
            contentItem: Text {
                color: Theme.filledButtonForeground
                font: Theme.scriptFont(Theme.buttonLabel, okButton.text)
                horizontalAlignment: Text.AlignHCenter
                leftPadding: Theme.space3
                rightPadding: Theme.space3
                text: okButton.text
                textFormat: Text.PlainText
            }

            onClicked: {
                sheet.result = {
                    "hour": sheet.chosenHour,
                    "minute": minutes.currentIndex
                };
                sheet.close();
            }
        }

        Button {
            id: cancelButton

            objectName: "time-picker-cancel"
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
                font: Theme.scriptFont(Theme.buttonLabel, cancelButton.text)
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
