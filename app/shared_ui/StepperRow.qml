import QtQuick
import Tavrel

// A count with minus and plus buttons: the label at the start, then minus, the value in monospace
// in the primary colour, and plus. Minus is disabled at `minimum`, plus at `maximum`; a press
// reports the new value through `stepped` and the caller passes it back as `value`. The buttons
// and the value are named `keyPrefix` + "-minus", "-value" and "-plus".
//   StepperRow { label: L10n.t("inheritanceSons"); value: vm.sons; keyPrefix: "inheritance-sons"; onStepped: v => vm.sons = v }
Item {
    id: row

    property string label
    property int value: 0
    property int minimum: 0
    property int maximum: 20
    property string keyPrefix
    // The value as shown; a screen may pass its own formatted text.
    property string valueText: L10n.number(value)

    signal stepped(int value)

    implicitHeight: Math.max(Theme.listRowHeight, labelText.implicitHeight + Theme.space2)
    width: parent ? parent.width : Theme.cardMinWidth

    Text {
        id: labelText

        anchors.left: parent.left
        anchors.right: minus.left
        anchors.rightMargin: Theme.space2
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.text
        font: Theme.bodyLarge.font
        horizontalAlignment: Text.AlignLeft
        text: row.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
    HeaderIconButton {
        id: minus

        anchors.right: valueLabel.left
        anchors.verticalCenter: parent.verticalCenter
        enabled: row.value > row.minimum
        iconColor: enabled ? Theme.text : Theme.disabledText
        iconName: "remove"
        label: row.label + " −"
        objectName: row.keyPrefix + "-minus"

        onClicked: row.stepped(row.value - 1)
    }
    Text {
        id: valueLabel

        anchors.right: plus.left
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.accent
        font: Theme.monoFont(Theme.bodyLarge.font.pixelSize, Font.DemiBold)
        horizontalAlignment: Text.AlignHCenter
        objectName: row.keyPrefix + "-value"
        text: row.valueText
        textFormat: Text.PlainText
        width: Math.max(implicitWidth, Theme.space8)
    }
    HeaderIconButton {
        id: plus

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: row.value < row.maximum
        iconColor: enabled ? Theme.text : Theme.disabledText
        iconName: "add"
        label: row.label + " +"
        objectName: row.keyPrefix + "-plus"

        onClicked: row.stepped(row.value + 1)
    }
}
