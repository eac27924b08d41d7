pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// Backup and restore: export to a file the user keeps, or restore a picked file after seeing what
// it holds. Outcomes show as bottom messages and dialogs; while an export or an import runs both
// buttons are off and a progress ring shows.
ScreenBase {
    id: screen

    // The two dialogs, for previews.
    property alias confirmDialog: confirm
    property alias resultDialog: resultDialog

    objectName: "backup-screen"
    title: L10n.t("backupTitle")

    function exportBackup() {
        const origin = exportButton.mapToGlobal(0, 0);
        vm.exportBackup(Qt.rect(origin.x, origin.y, exportButton.width, exportButton.height)).then(message => {
                if (message)
                    RootMessenger.show(message, 4000);
            });
    }

    function importBackup() {
        vm.pickBackup().then(answer => {
                if (!answer)
                    return;
                if (answer.error !== undefined) {
                    RootMessenger.show(answer.error, 4000);
                    return;
                }
                confirm.ask(answer).then(restore => vm.confirmImport(restore)).then(result => {
                        if (!result)
                            return;
                        if (result.error !== undefined)
                            RootMessenger.show(result.error, 4000);
                        else
                            resultDialog.show(result);
                    });
            });
    }

    BackupScreenModel {
        id: vm
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + 40
        contentWidth: width

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space4
            width: flick.width - 40
            x: 20
            y: 12

            Text {
                color: Theme.text
                font: Theme.bodyLarge.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: Theme.bodyLarge.lineHeight
                text: L10n.t("backupIntro")
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: Theme.bodySmall.lineHeight
                text: L10n.t("backupDownloadsNote")
                width: parent.width
                wrapMode: Text.Wrap
            }

            Item {
                height: Theme.space1
                width: 1
            }

            AppButton {
                id: exportButton

                objectName: "backup-export"
                enabled: !vm.busy
                iconName: "share"
                text: L10n.t("backupExport")
                width: Math.min(parent.width, 420)

                onClicked: screen.exportBackup()
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("backupExportHint")
                width: parent.width
                wrapMode: Text.Wrap
            }

            AppButton {
                objectName: "backup-import"
                enabled: !vm.busy
                iconName: "restore"
                kind: "outlined"
                text: L10n.t("backupImport")
                width: Math.min(parent.width, 420)

                onClicked: screen.importBackup()
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("backupImportHint")
                width: parent.width
                wrapMode: Text.Wrap
            }

            // The export, and the import while it reads, show a spinner; the import's writing
            // shows how far it has come.
            BusyIndicator {
                objectName: "backup-progress"
                running: vm.busy && vm.progress < 0
                visible: running
                x: (parent.width - width) / 2
            }

            ProgressLine {
                objectName: "backup-import-progress"
                name: L10n.t("backupImport")
                value: vm.progress
                visible: vm.busy && vm.progress >= 0
                width: Math.min(parent.width, 420)
            }
        }
    }

    component BackupDialog: Popup {
        anchors.centerIn: T.Overlay.overlay
        dim: true
        focus: true
        modal: true
        padding: Theme.space6
        width: Math.min(Theme.sheetMaxWidth - 80, (T.Overlay.overlay ? T.Overlay.overlay.width : 440) - 40)

        T.Overlay.modal: Rectangle {
            color: Theme.modalBarrier
        }
        background: Rectangle {
            color: Theme.surface
            radius: Theme.dialogRadius
        }
    }

    BackupDialog {
        id: confirm

        property var summary: ({
                "from": "",
                "lines": []
            })
        property var _resolve: null
        property bool _answer: false

        function ask(value) {
            summary = value;
            _answer = false;
            open();
            return new Promise(resolve => confirm._resolve = resolve);
        }

        objectName: "backup-confirm"
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        height: Math.min(confirmText.implicitHeight + 16 + confirmButtons.height + topPadding + bottomPadding, (T.Overlay.overlay ? T.Overlay.overlay.height : 600) - 40)

        onClosed: {
            OpenPopups.remove(confirm);
            const resolve = _resolve;
            _resolve = null;
            if (resolve)
                resolve(_answer);
        }
        onOpened: OpenPopups.add(confirm)

        // qmllint disable deferred-property-id
        contentItem: Item {
            LayoutMirroring.childrenInherit: true
            LayoutMirroring.enabled: L10n.language === "ar"

            Flickable {
                id: confirmFlick

                anchors.bottom: confirmButtons.top
                anchors.bottomMargin: Theme.space4
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentHeight: confirmText.implicitHeight

                Column {
                    id: confirmText

                    spacing: Theme.space2
                    width: confirmFlick.width

                    Text {
                        color: Theme.text
                        font: Theme.headlineMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: L10n.t("backupRestoreTitle")
                        width: parent.width
                        wrapMode: Text.Wrap

                        Accessible.role: Accessible.Heading
                    }

                    Text {
                        objectName: "backup-from"
                        color: Theme.muted
                        font: Theme.bodyMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: confirm.summary.from
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    Repeater {
                        model: confirm.summary.lines

                        delegate: Text {
                            required property string modelData

                            color: Theme.text
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignLeft
                            text: modelData
                            textFormat: Text.PlainText
                            width: confirmText.width
                            wrapMode: Text.Wrap
                        }
                    }

                    Text {
                        color: Theme.muted
                        font: Theme.bodySmall.font
                        horizontalAlignment: Text.AlignLeft
                        text: L10n.t("backupMergeNote")
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                }
            }

            Row {
                id: confirmButtons

                anchors.bottom: parent.bottom
                anchors.right: parent.right
                spacing: Theme.space2

                AppButton {
                    objectName: "backup-confirm-cancel"
                    kind: "text"
                    text: L10n.t("cancel")

                    onClicked: confirm.close()
                }

                AppButton {
                    objectName: "backup-confirm-ok"
                    text: L10n.t("backupRestore")

                    onClicked: {
                        confirm._answer = true;
                        confirm.close();
                    }
                }
            }
        }
    }

    BackupDialog {
        id: resultDialog

        property string text

        function show(result) {
            title = result.title;
            text = result.text;
            open();
        }

        property string title

        objectName: "backup-result"
        closePolicy: Popup.CloseOnEscape

        onClosed: OpenPopups.remove(resultDialog)
        onOpened: OpenPopups.add(resultDialog)

        contentItem: Column {
            LayoutMirroring.childrenInherit: true
            LayoutMirroring.enabled: L10n.language === "ar"
            spacing: Theme.space4

            Text {
                color: Theme.text
                font: Theme.headlineMedium.font
                horizontalAlignment: Text.AlignLeft
                text: resultDialog.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.text
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignLeft
                text: resultDialog.text
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            AppButton {
                anchors.right: parent.right
                objectName: "backup-result-ok"
                text: L10n.t("ok")

                onClicked: resultDialog.close()
            }
        }
    }
}
