import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A tappable box naming the current choice of a reading setting, with a chevron at its end; a tap
// (or Return, Space) reports `tapped`, which opens the choice's option sheet.
AbstractButton {
    id: tile

    property string label

    signal tapped

    activeFocusOnTab: true
    bottomPadding: Theme.space3
    hoverEnabled: true
    leftPadding: Theme.space4
    rightPadding: Theme.space2
    topPadding: Theme.space3

    Accessible.name: label
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: tapped()
    Keys.onSpacePressed: tapped()
    onClicked: tapped()

    background: Rectangle {
        border.color: tile.visualFocus ? Theme.focusRing : Theme.controlBorder
        border.width: tile.visualFocus ? 2 : 1
        color: tile.pressed ? Theme.sliderOverlay : tile.hovered ? Theme.splash : "transparent"
        radius: Theme.cardRadius
    }
    // The content names its parts (ids), so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitHeight: Math.max(labelText.implicitHeight, chevron.height)

        Text {
            id: labelText

            anchors.left: parent.left
            anchors.right: chevron.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            elide: Text.ElideRight
            font: Theme.scriptFont(Theme.bodyMedium, text)
            horizontalAlignment: Text.AlignLeft
            text: tile.label
            textFormat: Text.PlainText
        }

        Icon {
            id: chevron

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.secondaryText
            name: "chevron_right"
            size: Theme.iconSize
        }
    }
}
