import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A settings row that leads somewhere: the label, the value and a chevron. When the label (measured
// on one line) leaves room for the value, they stand side by side with the value cut at its end;
// otherwise the value goes on its own line under the label, and is left out when empty.
AbstractButton {
    id: row

    property string label
    property string value
    property bool last: false
    readonly property bool sideBySide: labelMetrics.advanceWidth + 98 <= availableWidth

    activeFocusOnTab: true
    bottomPadding: Theme.space4
    hoverEnabled: true
    implicitHeight: Math.max(52, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.space4
    rightPadding: Theme.space3
    topPadding: Theme.space4
    width: parent ? parent.width : 360

    Accessible.name: value ? label + ", " + value : label
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    TextMetrics {
        id: labelMetrics

        font: Theme.titleMedium.font
        text: row.label
    }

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
        implicitHeight: row.sideBySide ? Math.max(labelText.implicitHeight, Theme.iconSize) : labelText.implicitHeight + (valueBelow.visible ? valueBelow.implicitHeight + 2 : 0)

        Text {
            id: labelText

            anchors.left: parent.left
            anchors.top: parent.top
            anchors.topMargin: row.sideBySide ? (parent.height - implicitHeight) / 2 : 0
            color: Theme.text
            font: Theme.titleMedium.font
            horizontalAlignment: Text.AlignLeft
            text: row.label
            textFormat: Text.PlainText
            width: row.sideBySide ? Math.min(implicitWidth, parent.width - 98) : parent.width - 22
            wrapMode: Text.Wrap
        }

        Text {
            id: valueBeside

            anchors.left: labelText.right
            anchors.leftMargin: Theme.space3
            anchors.right: chevron.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.muted
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignRight
            maximumLineCount: 1
            text: row.value
            textFormat: Text.PlainText
            visible: row.sideBySide
        }

        Text {
            id: valueBelow

            anchors.left: parent.left
            anchors.right: chevron.left
            anchors.rightMargin: Theme.space2
            anchors.top: labelText.bottom
            anchors.topMargin: Theme.spaceHalf
            color: Theme.muted
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignLeft
            text: row.value
            textFormat: Text.PlainText
            visible: !row.sideBySide && row.value !== ""
            wrapMode: Text.Wrap
        }

        Icon {
            id: chevron

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.muted
            name: "chevron_right"
            size: 16
        }
    }
}
