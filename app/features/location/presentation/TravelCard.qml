import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The home screen's offer to switch the prayer times to where the device is (while travelling) or
// back to the home place. Takes no space while the travel check advises nothing. `switched(message)`
// asks the screen to show the message at its bottom.
Rectangle {
    id: card

    signal switched(string message)

    readonly property real tint: Theme.dark ? 0.14 : 0.10

    objectName: "travel-card"
    border.color: Theme.accentOutline
    border.width: 1
    color: Theme.cardSurface
    implicitHeight: vm.visible ? content.implicitHeight + 28 : 0
    implicitWidth: Theme.cardMinWidth
    radius: Theme.dialogRadius
    visible: vm.visible

    TravelCardModel {
        id: vm
    }

    Column {
        id: content

        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.right: parent.right
        anchors.rightMargin: Theme.space2
        anchors.top: parent.top
        anchors.topMargin: Theme.space4
        spacing: Theme.space3

        Item {
            height: Math.max(badge.height, titles.implicitHeight, closeButton.height)
            width: parent.width

            Rectangle {
                id: badge

                anchors.left: parent.left
                anchors.top: parent.top
                color: Theme.accentChip
                height: Theme.iconButtonSize
                radius: height / 2
                width: Theme.iconButtonSize

                Icon {
                    anchors.centerIn: parent
                    color: Theme.primary
                    name: vm.icon
                    size: 20
                }
            }

            Column {
                id: titles

                anchors.left: badge.right
                anchors.leftMargin: Theme.space3
                anchors.right: closeButton.left
                anchors.rightMargin: Theme.space2
                anchors.top: parent.top
                anchors.topMargin: Theme.spaceHalf
                spacing: Theme.space1

                Text {
                    objectName: "travel-title"
                    color: Theme.text
                    font: Theme.titleMedium.font
                    horizontalAlignment: Text.AlignLeft
                    text: vm.title
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                Text {
                    color: Theme.muted
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: Theme.bodySmall.lineHeight
                    text: vm.detail
                    textFormat: Text.PlainText
                    visible: text !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "travel-note"
                    color: Theme.muted
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: Theme.bodySmall.lineHeight
                    text: vm.note
                    textFormat: Text.PlainText
                    visible: text !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            AbstractButton {
                id: closeButton

                objectName: "travel-dismiss"
                anchors.right: parent.right
                anchors.top: parent.top
                height: Theme.controlHeightSmall
                hoverEnabled: true
                width: Theme.controlHeightSmall

                ToolTip.delay: 600
                ToolTip.text: L10n.t("travelDismiss")
                ToolTip.visible: hovered

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: closeButton.visualFocus ? 2 : 0
                    color: closeButton.hovered ? Theme.splash : "transparent"
                    radius: width / 2
                }
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        color: Theme.muted
                        name: "close"
                        size: 18
                    }
                }

                Accessible.name: L10n.t("travelDismiss")
                onClicked: vm.dismiss()
            }
        }

        Flow {
            spacing: Theme.space2
            width: parent.width

            Button {
                id: switchButton

                objectName: "travel-switch"
                bottomPadding: Theme.space2
                font: Theme.buttonLabel.font
                leftPadding: Theme.space4
                rightPadding: Theme.space4
                text: vm.mainButton
                topPadding: Theme.space2
                width: Math.min(implicitWidth, parent.width)

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: switchButton.visualFocus ? 2 : 0
                    color: switchButton.hovered ? Theme.accentChipHover : Theme.accentChip
                    radius: height / 2
                }
                contentItem: Text {
                    color: Theme.text
                    elide: Text.ElideRight
                    font: switchButton.font
                    horizontalAlignment: Text.AlignHCenter
                    text: switchButton.text
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                }

                Accessible.name: text
                onClicked: {
                    const message = vm.useSuggested();
                    if (message !== "")
                        card.switched(message);
                }
            }

            Button {
                id: guideButton

                objectName: "travel-guide"
                bottomPadding: Theme.space2
                flat: true
                font: Theme.buttonLabel.font
                leftPadding: Theme.space4
                rightPadding: Theme.space4
                text: L10n.t("travelReadGuide")
                topPadding: Theme.space2
                visible: vm.guide

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: guideButton.visualFocus ? 2 : 0
                    color: guideButton.hovered ? Theme.splash : "transparent"
                    radius: height / 2
                }
                contentItem: Text {
                    color: Theme.primary
                    font: guideButton.font
                    horizontalAlignment: Text.AlignHCenter
                    text: guideButton.text
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                }

                Accessible.name: text
                onClicked: AppRouter.push("/shalat/travel")
            }
        }
    }
}
