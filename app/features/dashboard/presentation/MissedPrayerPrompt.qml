pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Asks about the latest prayer of today whose time has passed and that is not logged yet, with
// one button per status; the close button logs it as missed. Takes no space when there is none.
Rectangle {
    id: prompt

    border.color: Theme.accentOutline
    border.width: 1
    implicitHeight: vm.prayer !== "" ? content.implicitHeight + 28 : 0
    implicitWidth: Theme.cardMinWidth
    radius: Theme.dialogRadius
    visible: vm.prayer !== ""

    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            color: Theme.selectedFill
            position: 0
        }
        GradientStop {
            color: Theme.accentFade
            position: 1
        }
    }

    MissedPrayerPromptModel {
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
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.accentChip
                height: Theme.controlHeightSmall
                radius: Theme.sheetRadius
                width: Theme.controlHeightSmall

                Icon {
                    anchors.centerIn: parent
                    color: Theme.primary
                    name: "question_mark"
                    size: 18
                }
            }

            Column {
                id: titles

                anchors.left: badge.right
                anchors.leftMargin: Theme.space3
                anchors.right: closeButton.left
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.space1

                Text {
                    color: Theme.primary
                    font: Theme.labelFont(text, 9, 600, 1.6)
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("reminderKicker")
                    width: parent.width
                }

                Text {
                    objectName: "promptTitle"
                    color: Theme.text
                    font.bold: true
                    font.family: Theme.bodyMedium.font.family
                    font.pixelSize: Theme.bodyMedium.font.pixelSize
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("didYouPray").replace("{p}", L10n.t(vm.prayer))
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            AbstractButton {
                id: closeButton

                objectName: "promptClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: Theme.controlHeightSmall
                hoverEnabled: true
                width: Theme.controlHeightSmall

                ToolTip.delay: 600
                ToolTip.text: L10n.t("statusMissed")
                ToolTip.visible: hovered

                background: Rectangle {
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

                Accessible.name: L10n.t("statusMissed")
                onClicked: vm.log("missed")
            }
        }

        Flow {
            spacing: Theme.space2
            width: parent.width

            Repeater {
                model: [{
                        "status": "prayed",
                        "key": "statusPrayedShort"
                    }, {
                        "status": "onTime",
                        "key": "statusOnTimeShort"
                    }, {
                        "status": "inJamaah",
                        "key": "statusInJamaahShort"
                    }, {
                        "status": "missed",
                        "key": "statusMissed"
                    }]

                delegate: AbstractButton {
                    id: pill

                    required property var modelData
                    readonly property color statusColor: PrayerStatusColors.text(modelData.status, Theme.dark)

                    objectName: "prompt-" + modelData.status
                    bottomPadding: Theme.space2
                    hoverEnabled: true
                    leftPadding: Theme.space4
                    rightPadding: Theme.space4
                    text: L10n.t(modelData.key)
                    topPadding: Theme.space2

                    background: Rectangle {
                        border.color: pill.visualFocus ? Theme.focusRing : PrayerStatusColors.pillOutline(pill.modelData.status, Theme.dark)
                        border.width: pill.visualFocus ? 2 : 1
                        color: PrayerStatusColors.pillFill(pill.modelData.status, Theme.dark, pill.hovered)
                        radius: height / 2
                    }
                    contentItem: Text {
                        color: pill.statusColor
                        font.family: Theme.bodySmall.font.family
                        font.pixelSize: Theme.bodySmall.font.pixelSize
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        text: pill.text
                        verticalAlignment: Text.AlignVCenter
                    }

                    Accessible.name: text
                    onClicked: vm.log(modelData.status)
                }
            }
        }
    }
}
