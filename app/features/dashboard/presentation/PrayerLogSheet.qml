pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The home log sheet: the prayer's name and five statuses, the current one marked. A choice
// reports `chosen(prayer, status)` and closes the sheet; the close button, Escape or a tap outside
// only close it. A BottomSheet: from the bottom of a narrow window, a dialog on a wide one.
BottomSheet {
    id: sheet

    property string prayer
    property string current: "notLogged"
    readonly property var choices: [{
            "status": "inJamaah",
            "key": "statusInJamaah"
        }, {
            "status": "onTime",
            "key": "statusOnTime"
        }, {
            "status": "prayed",
            "key": "statusPrayed"
        }, {
            "status": "missed",
            "key": "statusMissed"
        }, {
            "status": "notLogged",
            "key": "statusClear"
        }]

    signal chosen(string prayer, string status)

    function openFor(prayer: string, status: string) {
        sheet.prayer = prayer;
        sheet.current = status;
        open();
    }

    function choose(status: string) {
        chosen(prayer, status);
        close();
    }

    columnSpacing: Theme.space2
    marginBottom: 14
    marginLeft: 14
    marginRight: 14
    maxExtent: 0.92
    openingExtent: 0.92

    Item {
        height: heading.implicitHeight + 8
        width: parent.width

        Column {
            id: heading

            anchors.left: parent.left
            anchors.leftMargin: Theme.space2
            anchors.right: closeButton.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1

            Text {
                color: Theme.muted
                font: Theme.labelFont(text, 9, 500, 1.8, true)
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("logPrayerKicker")
                width: parent.width
            }

            Text {
                color: Theme.text
                elide: Text.ElideRight
                font.bold: true
                font.family: Theme.sheetTitle.font.family
                font.pixelSize: Theme.sheetTitle.font.pixelSize
                horizontalAlignment: Text.AlignLeft
                text: L10n.t(sheet.prayer)
                textFormat: Text.PlainText
                width: parent.width
            }
        }

        AbstractButton {
            id: closeButton

            objectName: "logSheetClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.iconButtonSize
            hoverEnabled: true
            width: Theme.iconButtonSize

            background: Rectangle {
                color: closeButton.hovered ? Theme.splash : "transparent"
                radius: width / 2
            }
            // The content names its parts (ids), so it is built at once: intended.
            // qmllint disable deferred-property-id
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    color: Theme.muted
                    name: "close"
                    size: 20
                }
            }

            Accessible.name: L10n.t("closeSheet")
            onClicked: sheet.close()
        }
    }

    Repeater {
        model: sheet.choices

        delegate: AbstractButton {
            id: choice

            required property var modelData
            readonly property bool selected: modelData.status === sheet.current
            readonly property color statusColor: PrayerStatusColors.text(modelData.status, Theme.dark)

            objectName: "log-" + modelData.status
            height: Theme.listRowHeight
            hoverEnabled: true
            width: parent.width

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: choice.visualFocus ? 2 : 0
                color: choice.selected ? PrayerStatusColors.chosenFill(choice.modelData.status, Theme.dark) : choice.hovered ? Theme.controlFillHover : Theme.controlFill
                radius: Theme.radiusTile
            }
            // The content names its parts (ids), so it is built at once: intended.
            // qmllint disable deferred-property-id
            contentItem: Item {
                PrayerStatusDot {
                    id: choiceDot

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.space4
                    anchors.verticalCenter: parent.verticalCenter
                    due: true
                    size: 26
                    status: choice.modelData.status
                }

                Text {
                    anchors.left: choiceDot.right
                    anchors.leftMargin: Theme.space3
                    anchors.right: check.left
                    anchors.rightMargin: Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                    color: choice.selected ? choice.statusColor : Theme.text
                    elide: Text.ElideRight
                    font.family: Theme.bodyLarge.font.family
                    font.pixelSize: Theme.bodyLarge.font.pixelSize
                    font.weight: choice.selected ? Font.Bold : Font.Medium
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t(choice.modelData.key)
                    textFormat: Text.PlainText
                }

                Icon {
                    id: check

                    anchors.right: parent.right
                    anchors.rightMargin: Theme.space4
                    anchors.verticalCenter: parent.verticalCenter
                    color: choice.statusColor
                    filled: true
                    name: "check_circle"
                    size: 20
                    visible: choice.selected
                }
            }

            Accessible.checked: selected
            Accessible.name: L10n.t(modelData.key)
            Accessible.role: Accessible.RadioButton
            onClicked: sheet.choose(modelData.status)
        }
    }
}
