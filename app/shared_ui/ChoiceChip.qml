import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A pill-shaped choice: filled in the accent colour while `marked`. Several in a Flow make a set of
// choices (one marked, or any number); the owner decides what a click does.
//   ChoiceChip { text: L10n.t("dailySedekahEveryDay"); marked: !vm.fridays; onClicked: ... }
Button {
    id: chip

    property bool marked: false

    checkable: false
    focusPolicy: Qt.StrongFocus
    font: Theme.buttonLabel.font
    Accessible.checkable: true
    Accessible.checked: chip.marked
    Accessible.name: chip.text
    Accessible.role: Accessible.RadioButton

    background: Rectangle {
        border.color: chip.visualFocus ? Theme.focusRing : chip.marked ? Theme.accent : Theme.controlBorder
        border.width: chip.visualFocus ? 2 : 1
        color: chip.marked ? Theme.accent : chip.hovered ? Theme.highlight : "transparent"
        implicitHeight: 36
        radius: height / 2
    }
    contentItem: Text {
        color: chip.marked ? Theme.onAccent : Theme.text
        font: Theme.scriptFont(Theme.buttonLabel, chip.text)
        horizontalAlignment: Text.AlignHCenter
        leftPadding: 6
        rightPadding: 6
        text: chip.text
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
    }
}
