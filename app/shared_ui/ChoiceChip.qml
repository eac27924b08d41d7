import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A small rounded chip that shows whether it is selected: a check mark and the primary colour
// when it is. Filter chips toggle `selected` themselves; choice chips of one group are selected by
// their owner (`clicked` only reports the tap). Return and Space activate it.
AbstractButton {
    id: chip

    property bool selected: false
    // The check mark beside a selected chip's label (filter rows that mark the one chosen by colour
    // alone leave it out).
    property bool showCheck: true

    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.name: text
    Accessible.role: Accessible.CheckBox
    focusPolicy: Qt.StrongFocus
    implicitHeight: Theme.chipHeight
    implicitWidth: Math.max(48, label.implicitWidth + leftPadding + rightPadding + (chip.selected && chip.showCheck ? mark.width + 6 : 0))
    leftPadding: Theme.space3
    rightPadding: Theme.space3

    background: Rectangle {
        border.color: chip.visualFocus ? Theme.focusRing : chip.selected ? Theme.primary : Theme.controlBorder
        border.width: chip.visualFocus ? 2 : 1
        color: chip.selected ? Theme.selectedFill : chip.hovered ? Theme.splash : "transparent"
        radius: Theme.radiusControl
    }
    // The content names its parts, so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitHeight: label.implicitHeight

        Row {
            anchors.centerIn: parent
            spacing: Theme.space2

            Icon {
                id: mark

                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: "check"
                size: 16
                visible: chip.selected && chip.showCheck
            }

            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                color: chip.selected ? Theme.primary : Theme.text
                font: Theme.scriptFont(Theme.segmentLabel, text)
                text: chip.text
                textFormat: Text.PlainText
            }
        }
    }
}
