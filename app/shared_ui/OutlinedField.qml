import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A one-line outlined text field, as wide as its parent.
//   OutlinedField { placeholderText: L10n.t("customReminderNameHint"); onTextEdited: vm.name = text }
TextField {
    id: field

    color: Theme.text
    font: Theme.fieldText.font
    placeholderTextColor: Theme.muted
    selectByMouse: true
    width: parent ? parent.width : 0

    background: FieldFrame {
        focused: field.activeFocus
    }
}
