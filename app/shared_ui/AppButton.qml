import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A labelled button with an optional leading icon, in one of four kinds: "filled" (primary
// colour), "tonal" (a light tint of it), "outlined" (a border) or "text" (no frame); `compact` for
// a small button inside a card.
// Focus draws the focus ring.
//   AppButton { kind: "outlined"; iconName: "download"; text: L10n.t("supportSaveQr"); onClicked: ... }
AbstractButton {
    id: button

    property string kind: "filled"
    property string iconName: ""
    property real iconSize: Theme.iconSize
    property bool compact: false
    // The icon after the label ("View all ›") instead of before it.
    property bool iconAfter: false

    activeFocusOnTab: true
    bottomPadding: compact ? Theme.space2 : 10
    font: Theme.buttonLabel.font
    hoverEnabled: true
    implicitHeight: Math.max(compact ? Theme.controlHeightSmall : Theme.controlHeight, implicitContentHeight + topPadding + bottomPadding)
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: compact ? Theme.space4 : 18
    opacity: enabled ? 1 : 0.45
    rightPadding: compact ? Theme.space4 : 18
    topPadding: compact ? Theme.space2 : 10

    Accessible.name: text
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: button.visualFocus ? Theme.focusRing : Theme.controlBorder
        border.width: button.visualFocus ? 2 : (button.kind === "outlined" ? 1 : 0)
        color: button.kind === "filled" ? (button.hovered ? Theme.filledButtonHover : Theme.filledButtonBackground) : button.kind === "tonal" ? (button.hovered ? Theme.accentChipHover : Theme.accentChip) : (button.hovered ? Theme.splash : "transparent")
        radius: height / 2
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        implicitHeight: Math.max(label.implicitHeight, button.iconName ? button.iconSize : 0)
        implicitWidth: (button.iconName ? button.iconSize + Theme.space2 : 0) + label.implicitWidth

        Row {
            anchors.centerIn: parent
            spacing: Theme.space2
            width: Math.min(implicitWidth, parent.width)

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: label.color
                name: button.iconName
                size: button.iconSize
                visible: button.iconName !== "" && !button.iconAfter
            }

            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                color: button.kind === "filled" ? Theme.filledButtonForeground : Theme.primary
                elide: Text.ElideRight
                font: button.font
                text: button.text
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, button.availableWidth - (button.iconName ? button.iconSize + Theme.space2 : 0))
            }

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: label.color
                name: button.iconName
                size: button.iconSize
                visible: button.iconName !== "" && button.iconAfter
            }
        }
    }
}
