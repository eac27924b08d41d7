import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// The playlist name dialog (QuranSheets._askName): one field that starts with `initial` and has the
// focus at once. Enter or the confirm button answer the name trimmed of surrounding white space;
// Cancel, Escape and a tap outside answer nothing, and so does a blank name. The confirm button
// reads "save" when the dialog opened with a name, "playlistCreate" when it opened empty.
Popup {
    id: dialog

    property string title
    property string initial: ""
    property bool rightToLeft: L10n.language === "ar"
    property var result

    function accept() {
        const name = field.text.trim();
        dialog.result = name === "" ? undefined : name;
        dialog.close();
    }

    anchors.centerIn: T.Overlay.overlay
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    modal: true
    objectName: "pl-name-dialog"
    padding: Theme.space6
    width: Math.min(Theme.sheetMaxWidth - 120, (T.Overlay.overlay ? T.Overlay.overlay.width : 440) - 48)

    onClosed: OpenPopups.remove(dialog)
    onOpened: {
        OpenPopups.add(dialog);
        field.forceActiveFocus();
        field.selectAll();
    }

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier
    }
    background: Rectangle {
        color: Theme.surface
        radius: Theme.dialogRadius
    }

    // qmllint disable deferred-property-id
    contentItem: Column {
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: dialog.rightToLeft
        spacing: Theme.space4

        Text {
            color: Theme.text
            font: Theme.scriptFont(Theme.sheetTitle, text)
            horizontalAlignment: Text.AlignLeft
            text: dialog.title
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        TextField {
            id: field

            color: Theme.text
            font: Theme.fieldText.font
            horizontalAlignment: TextInput.AlignLeft
            inputMethodHints: Qt.ImhNoPredictiveText
            objectName: "pl-name"
            placeholderText: L10n.t("playlistName")
            placeholderTextColor: Theme.muted
            selectByMouse: true
            selectedTextColor: Theme.onAccent
            selectionColor: Theme.accent
            text: dialog.initial
            width: parent.width

            background: FieldFrame {
                focused: field.activeFocus
            }

            onAccepted: dialog.accept()
        }

        Row {
            anchors.right: parent.right
            spacing: Theme.space2

            PillButton {
                objectName: "pl-name-cancel"
                text: L10n.t("cancel")

                onClicked: dialog.close()
            }

            PillButton {
                filled: true
                objectName: "pl-name-ok"
                text: dialog.initial !== "" ? L10n.t("save") : L10n.t("playlistCreate")

                onClicked: dialog.accept()
            }
        }
    }
}
