pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The seven daily reminders in a framed list: switches, the minutes sheets of the morning, evening
// and charity rows, the bedtime picker. Its label and hint belong to the screen. Messages (a
// refused permission) go to the root message area.
Column {
    id: section

    objectName: "daily-section"
    visible: vm.loaded
    width: parent ? parent.width : 0

    function _open(kind: string): void {
        if (kind === "bedtime") {
            const minutes = vm.bedtimeMinutes;
            Sheets.open(section, "qrc:/Tavrel/shared_ui/TimeOfDayPicker.qml", {
                    "hour": Math.floor(minutes / 60),
                    "minute": minutes % 60
                }).then(t => {
                    if (t)
                        vm.setBedtime(t.hour, t.minute);
                });
            return;
        }
        Sheets.open(section, "qrc:/Tavrel/features/notifications/presentation/MinutesSheet.qml", {
                "minuteChoices": vm.minuteChoices(kind),
                "dayChoices": kind === "sedekah" ? vm.sedekahDayChoices() : [],
                "keyPrefix": "daily"
            }).then(answer => vm.applySheet(kind, answer));
    }

    DailyRemindersModel {
        id: vm

        onMessage: (text, durationMs) => RootMessenger.show(text, durationMs)
    }

    Rectangle {
        border.color: Theme.border
        color: Theme.cardSurface
        height: rows.implicitHeight
        radius: Theme.cardRadius
        width: parent.width

        Column {
            id: rows

            width: parent.width

            Repeater {
                model: vm.rows

                delegate: ReminderSwitchRow {
                    id: dailyRow

                    required property int index

                    keyPrefix: "daily"
                    last: dailyRow.index === vm.rows.count - 1

                    onOpened: section._open(dailyRow.reminder.kind)
                    onSwitched: on => vm.setSwitch(dailyRow.reminder.kind, on)
                }
            }
        }
    }
}
