import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// The mushaf's page dialog: a page number, focused at once. Enter or the button answer the text
// as typed; the screen keeps only a page from 1 to 604. Cancel, Escape and a tap outside answer
// nothing.
Popup {
    id: dialog

    property bool rightToLeft: L10n.language === "ar"

    signal chosen(string text)

    function accept() {
        const text = field.text;
        dialog.close();
        dialog.chosen(text);
    }

    anchors.centerIn: T.Overlay.overlay
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    modal: true
    objectName: "mushaf-goto-dialog"
    padding: Theme.space6
    width: Math.min(Theme.sheetMaxWidth - 120, (T.Overlay.overlay ? T.Overlay.overlay.width : 440) - 48)

    onClosed: OpenPopups.remove(dialog)
    onOpened: {
        OpenPopups.add(dialog);
        field.text = "";
        field.forceActiveFocus();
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
            text: L10n.t("mushafGoToPage")
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        TextField {
            id: field

            color: Theme.text
            font: Theme.fieldText.font
            horizontalAlignment: TextInput.AlignLeft
            inputMethodHints: Qt.ImhDigitsOnly
            objectName: "mushaf-goto-field"
            placeholderText: L10n.t("mushafPageHint")
            placeholderTextColor: Theme.muted
            selectByMouse: true
            selectedTextColor: Theme.onAccent
            selectionColor: Theme.accent
            width: parent.width

            validator: RegularExpressionValidator {
                regularExpression: /[0-9]*/
            }
            background: FieldFrame {
                focused: field.activeFocus
            }

            onAccepted: dialog.accept()
        }

        Row {
            anchors.right: parent.right
            spacing: Theme.space2

            PillButton {
                objectName: "mushaf-goto-cancel"
                text: L10n.t("cancel")

                onClicked: dialog.close()
            }

            PillButton {
                filled: true
                objectName: "mushaf-goto-ok"
                text: L10n.t("mushafGoToPage")

                onClicked: dialog.accept()
            }
        }
    }
}
