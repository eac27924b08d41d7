pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The four Ramadan reminders, drawn only in the season (Shaʿbān to the third of Shawwāl) with their
// own label and hint: switches, the suhoor minutes sheet and the juz time picker.
Column {
    id: section

    objectName: "ramadan-section"
    spacing: Theme.space4
    visible: vm.shown
    width: parent ? parent.width : 0

    function _open(kind: string): void {
        if (kind === "juz") {
            const minutes = vm.juzMinutes;
            Sheets.open(section, "qrc:/Tavrel/shared_ui/TimeOfDayPicker.qml", {
                    "hour": Math.floor(minutes / 60),
                    "minute": minutes % 60
                }).then(t => {
                    if (t)
                        vm.setJuzTime(t.hour, t.minute);
                });
            return;
        }
        Sheets.open(section, "qrc:/Tavrel/features/notifications/presentation/MinutesSheet.qml", {
                "minuteChoices": vm.suhoorChoices(),
                "keyPrefix": "ramadan"
            }).then(answer => vm.setSuhoorOffset(answer ? answer.minutes : undefined));
    }

    RamadanRemindersModel {
        id: vm

        onMessage: (text, durationMs) => RootMessenger.show(text, durationMs)
    }

    Text {
        color: Theme.muted
        font: Theme.scriptFont(Theme.kicker, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("ramadanRemindersTitle")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Text {
        color: Theme.muted
        font: Theme.bodySmall.font
        horizontalAlignment: Text.AlignLeft
        lineHeight: Theme.bodySmall.lineHeight
        text: L10n.t("ramadanRemindersHint")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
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
                    id: ramadanRow

                    required property int index

                    keyPrefix: "ramadan"
                    last: ramadanRow.index === vm.rows.count - 1

                    onOpened: section._open(ramadanRow.reminder.kind)
                    onSwitched: on => vm.setSwitch(ramadanRow.reminder.kind, on)
                }
            }
        }
    }
}
