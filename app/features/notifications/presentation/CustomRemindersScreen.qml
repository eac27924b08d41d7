pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The user's own reminders (ten at most): a switch each, a swipe towards the start to delete after
// a question, a tap or the add button to open the form in a sheet.
ScreenBase {
    id: root

    property ConfirmDialog deleteDialog: null

    // Opens the form for a reminder ({id, ...}) or, with none, for a new one; the promise settles
    // when the sheet has closed.
    function _openForm(reminder): var {
        return Sheets.open(root, "qrc:/Tavrel/features/notifications/presentation/ReminderForm.qml", {
                "editId": reminder ? reminder.id : -1
            });
    }

    function _askDelete(reminder): void {
        if (!root.deleteDialog)
            root.deleteDialog = deleteDialogComponent.createObject(root);
        root.deleteDialog.body = L10n.t("customReminderDeleteBody").replace("{name}", reminder.name);
        root.deleteDialog.ask().then(ok => {
                if (ok)
                    vm.remove(reminder.id);
            });
    }

    errorText: vm.error
    status: vm.error !== "" ? "error" : "ready"
    title: L10n.t("customRemindersTitle")

    CustomRemindersModel {
        id: vm
    }

    Component {
        id: deleteDialogComponent

        ConfirmDialog {
            confirmText: L10n.t("delete")
            destructive: true
            title: L10n.t("customReminderDeleteTitle")
        }
    }

    component AddButton: Button {
        id: add

        objectName: "custom-add"
        font: Theme.buttonLabel.font
        text: L10n.t("customRemindersAdd")

        onClicked: root._openForm(null)

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: add.visualFocus ? 2 : 0
            color: Theme.filledButtonBackground
            implicitHeight: Theme.controlHeightLarge
            radius: height / 2
        }
        contentItem: Row {
            spacing: Theme.space2

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.filledButtonForeground
                name: "add"
                size: Theme.iconSize
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.filledButtonForeground
                font: Theme.scriptFont(Theme.buttonLabel, add.text)
                text: add.text
                textFormat: Text.PlainText
            }
        }
    }

    Item {
        anchors.fill: parent

        BusyIndicator {
            objectName: "custom-loading"
            anchors.centerIn: parent
            running: visible
            visible: vm.loading
        }

        // No reminders yet.
        Column {
            objectName: "custom-empty"
            anchors.centerIn: parent
            spacing: Theme.space4
            visible: !vm.loading && vm.error === "" && vm.count === 0
            width: Math.min(parent.width - 48, 420)

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.muted
                name: "notifications_none"
                size: 56
            }

            Text {
                color: Theme.text
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignHCenter
                lineHeight: Theme.bodyMedium.lineHeight
                text: L10n.t("customRemindersEmpty")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            AddButton {
                anchors.horizontalCenter: parent.horizontalCenter
                objectName: "custom-add-empty"
            }
        }

        ListView {
            id: list

            anchors.fill: parent
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: vm.rows
            topMargin: Theme.space3
            // Room below the last row, so the add button never covers it.
            bottomMargin: Theme.space12
            visible: vm.count > 0

            ScrollBar.vertical: ScrollBar {
            }

            delegate: ReminderRow {
                id: reminderRow

                required property int index

                last: reminderRow.index === vm.count - 1
                width: ListView.view.width

                onClicked: root._openForm(reminderRow.reminder)
                onRevealed: root._askDelete(reminderRow.reminder)
                onSwitched: on => vm.setEnabled(reminderRow.reminder.id, on)
            }
        }

        AddButton {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.space6
            anchors.right: parent.right
            anchors.rightMargin: Theme.space6
            visible: vm.canAdd && vm.count > 0
        }
    }
}
