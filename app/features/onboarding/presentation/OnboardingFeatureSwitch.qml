import QtQuick
import Tavrel

// A switch row of the features page: a semi-bold title, the description below it, the switch at
// the end. `value` shows the setting; `toggled(on)` reports a flip (the row's objectName names it).
Item {
    id: row

    property string title
    property string description
    property bool value

    signal toggled(bool on)

    implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight) + 20

    Accessible.checkable: true
    Accessible.checked: value
    Accessible.name: title
    Accessible.role: Accessible.CheckBox

    Column {
        id: texts

        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: Theme.space4
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceHalf

        Text {
            color: Theme.text
            font: Theme.optionLabel.font
            horizontalAlignment: Text.AlignLeft
            text: row.title
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        Text {
            color: Theme.muted
            font: Theme.optionDescription.font
            horizontalAlignment: Text.AlignLeft
            lineHeight: Theme.optionDescription.lineHeight
            text: row.description
            textFormat: Text.PlainText
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
    }

    ToggleSwitch {
        id: toggle

        objectName: row.objectName + "-switch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: row.value

        Accessible.name: row.title
        onToggled: {
            row.toggled(checked);
            checked = Qt.binding(() => row.value);
        }
    }
}
