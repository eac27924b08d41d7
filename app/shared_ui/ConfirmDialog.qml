pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// A yes/no question over a dimmed window. `ask()` opens it and answers a Promise: true for the
// confirm button, false for cancel, Escape or a tap outside.
//   ConfirmDialog { id: confirm; title: L10n.t("khatamResetTitle"); body: L10n.t("khatamResetBody")
//                   confirmText: L10n.t("khatamReset"); destructive: true }
//   confirm.ask().then(ok => { if (ok) vm.resetCycle() })
Popup {
    id: dialog

    onOpened: OpenPopups.add(dialog)

    property string title
    property string body
    // Smaller lines under the body (what the question is about), or "".
    property string detail
    property string confirmText
    property string cancelText: L10n.t("cancel")
    property bool destructive: false
    // The confirm button's identifier (screens give their own, e.g. "pl-delete-ok").
    property string confirmName: "confirm-ok"
    property bool rightToLeft: L10n.language === "ar"
    property var _waiting: []
    property bool _answer: false

    function ask() {
        finish(false);
        _answer = false;
        open();
        return new Promise(resolve => dialog._waiting.push(resolve));
    }
    function finish(value: bool) {
        const waiting = _waiting;
        _waiting = [];
        waiting.forEach(resolve => resolve(value));
    }
    function answer(value: bool) {
        _answer = value;
        close();
    }

    objectName: "confirm-dialog"
    anchors.centerIn: T.Overlay.overlay
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    modal: true
    padding: Theme.space6
    width: Math.min(Theme.sheetMaxWidth - 120, (T.Overlay.overlay ? T.Overlay.overlay.width : 440) - 48)

    onClosed: {
        OpenPopups.remove(dialog);
        finish(_answer);
    }

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier
    }
    background: Rectangle {
        color: Theme.surface
        radius: Theme.dialogRadius
        border.color: Theme.outlineVariant
    }
    contentItem: Column {
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: dialog.rightToLeft
        spacing: Theme.space4

        Text {
            objectName: "confirm-title"
            color: Theme.text
            font: Theme.titleLarge.font
            horizontalAlignment: Text.AlignLeft
            text: dialog.title
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "confirm-body"
            color: Theme.muted
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignLeft
            text: dialog.body
            textFormat: Text.PlainText
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "confirm-detail"
            color: Theme.muted
            font: Theme.bodySmall.font
            horizontalAlignment: Text.AlignLeft
            text: dialog.detail
            textFormat: Text.PlainText
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
        Item {
            height: childrenRect.height
            width: parent.width

            Row {

                anchors.right: parent.right
                spacing: Theme.space2

                DialogButton {
                    objectName: "confirm-cancel"
                    text: dialog.cancelText
                    onClicked: dialog.answer(false)
                }
                DialogButton {
                    objectName: dialog.confirmName
                    filled: true
                    text: dialog.confirmText
                    onClicked: dialog.answer(true)
                }
            }
        }
    }

    component DialogButton: AbstractButton {
        id: button

        property bool filled: false

        activeFocusOnTab: true
        height: Theme.controlHeight
        hoverEnabled: true
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        leftPadding: Theme.space4
        rightPadding: Theme.space4

        Accessible.name: text
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: button.visualFocus ? 2 : 0
            color: button.filled ? (dialog.destructive ? Theme.error : Theme.filledButtonBackground) : (button.hovered ? Theme.splash : "transparent")
            radius: height / 2
        }
        contentItem: Text {
            color: button.filled ? (dialog.destructive ? Theme.onError : Theme.filledButtonForeground) : Theme.primary
            font: Theme.buttonLabel.font
            horizontalAlignment: Text.AlignHCenter
            text: button.text
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
        }
    }
}
