import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A settings row with a switch: the label, an optional subtitle and the switch form one control
// for assistive technology; a tap anywhere on the row flips it. `toggled(on)` reports the new value;
// `checked` follows the stored one.
AbstractButton {
    id: row

    property string label
    property string subtitle
    property bool last: false

    signal toggledTo(bool on)

    activeFocusOnTab: true
    bottomPadding: Theme.space3
    checkable: false
    hoverEnabled: true
    implicitHeight: Math.max(52, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.space4
    rightPadding: Theme.space3
    topPadding: Theme.space3
    width: parent ? parent.width : 360

    Accessible.checkable: true
    Accessible.checked: row.checked
    Accessible.description: subtitle
    Accessible.name: label
    Accessible.role: Accessible.CheckBox
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    onClicked: toggledTo(!checked)

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: row.visualFocus ? 2 : 0
        color: row.pressed || row.hovered ? Theme.splash : "transparent"

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.border
            height: 1
            visible: !row.last
            width: parent.width
        }
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitHeight: Math.max(texts.implicitHeight, knob.implicitHeight)

        Column {
            id: texts

            anchors.left: parent.left
            anchors.right: knob.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1

            Text {
                color: Theme.text
                font: Theme.titleMedium.font
                horizontalAlignment: Text.AlignLeft
                text: row.label
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: Theme.bodySmall.lineHeight
                text: row.subtitle
                textFormat: Text.PlainText
                visible: row.subtitle !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        AppSwitch {
            id: knob

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: row.checked
            focusPolicy: Qt.NoFocus

            Accessible.ignored: true
            onToggled: {
                const wanted = checked;
                checked = Qt.binding(() => row.checked);
                row.toggledTo(wanted);
            }
        }
    }
}
