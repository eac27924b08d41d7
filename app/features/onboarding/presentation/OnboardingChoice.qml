import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A choice card of the setup: the label (with an optional gold badge on the same line), an optional
// description below, and a radio mark at the end, filled when selected. A selected card has a
// primary border and a light primary tint. `clicked` reports a tap (Return and Space too).
AbstractButton {
    id: card

    property string label
    property string description
    property string badge
    property bool selected

    activeFocusOnTab: true
    bottomInset: 8
    bottomPadding: 14 + 8
    hoverEnabled: true
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    implicitWidth: Theme.cardMinWidth
    leftPadding: Theme.space4
    rightPadding: Theme.space4
    topPadding: Theme.space4

    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.description: description
    Accessible.name: badge !== "" ? label + ", " + badge : label
    Accessible.role: Accessible.RadioButton
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: card.visualFocus ? Theme.focusRing : card.selected ? Theme.primary : Theme.controlBorder
        border.width: card.visualFocus ? 2 : card.selected ? 1.5 : 1
        color: card.selected ? Theme.selectedCard : card.hovered ? Theme.hoverCard : Theme.cardSurface
        radius: Theme.radiusTile
    }
    // The content names its parts, so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitHeight: Math.max(texts.implicitHeight, radio.height)

        Column {
            id: texts

            anchors.left: parent.left
            anchors.right: radio.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1

            Flow {
                spacing: Theme.space2
                width: parent.width

                Text {
                    id: labelText

                    color: Theme.text
                    font: Theme.optionLabel.font
                    horizontalAlignment: Text.AlignLeft
                    text: card.label
                    textFormat: Text.PlainText
                    width: Math.min(implicitWidth, parent.width)
                    wrapMode: Text.Wrap
                }

                Rectangle {
                    color: Theme.goldControl
                    height: badgeText.implicitHeight + 4
                    radius: height / 2
                    visible: card.badge !== ""
                    width: badgeText.implicitWidth + 16
                    y: (labelText.height - height) / 2

                    Text {
                        id: badgeText

                        anchors.centerIn: parent
                        color: Theme.onGold
                        font: Theme.scriptFont(Theme.citationLabel, text)
                        text: card.badge
                        textFormat: Text.PlainText
                    }
                }
            }

            Text {
                color: Theme.muted
                font: Theme.optionDescription.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: Theme.optionDescription.lineHeight
                text: card.description
                textFormat: Text.PlainText
                visible: card.description !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        Rectangle {
            id: radio

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            border.color: card.selected ? Theme.primary : Theme.controlBorder
            border.width: Theme.strokeBold
            color: "transparent"
            height: Theme.iconSizeMedium
            radius: Theme.cardRadius
            width: Theme.iconSizeMedium

            Rectangle {
                anchors.centerIn: parent
                color: Theme.primary
                height: parent.height / 2
                radius: height / 2
                visible: card.selected
                width: parent.width / 2
            }
        }
    }
}
