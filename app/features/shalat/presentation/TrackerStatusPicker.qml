pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// The tracker's status picker: a sheet from the bottom with the prayer's name and the five
// choices, the current one marked. A choice reports `chosen(prayer, status)` and closes the
// sheet; the close button, Escape or a tap outside only close it.
Popup {
    id: sheet

    onOpened: OpenPopups.add(sheet)

    onClosed: OpenPopups.remove(sheet)

    property string prayer
    property string current: "notLogged"
    property bool rightToLeft: false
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
    readonly property real windowHeight: parent ? parent.height : 600
    readonly property real windowWidth: parent ? parent.width : 400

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

    bottomPadding: Theme.space3
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    leftPadding: 0
    modal: true
    rightPadding: 0
    topPadding: Theme.space2
    width: Math.min(windowWidth, Theme.sheetMaxWidth)
    x: Math.round((windowWidth - width) / 2)
    y: windowHeight - height

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.surface
            radius: Theme.sheetRadius
        }

        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            color: Theme.surface
            height: Theme.sheetRadius
        }
    }
    enter: Transition {
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : 220
            easing.type: Easing.OutCubic
            from: sheet.windowHeight
            property: "y"
        }
    }
    exit: Transition {
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : 180
            easing.type: Easing.InCubic
            property: "y"
            to: sheet.windowHeight
        }
    }

    // The content names its parts (ids), so it is built at once: intended.

    // qmllint disable deferred-property-id
    contentItem: Column {
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: sheet.rightToLeft

        Item {
            height: Theme.listRowHeight
            width: parent.width

            Text {
                anchors.left: parent.left
                anchors.leftMargin: Theme.space5
                anchors.right: closeButton.left
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                elide: Text.ElideRight
                font.family: Theme.sheetTitle.font.family
                font.pixelSize: Theme.titleLarge.font.pixelSize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                text: L10n.t(sheet.prayer)
                textFormat: Text.PlainText
            }

            AbstractButton {
                id: closeButton

                objectName: "pickerClose"
                anchors.right: parent.right
                anchors.rightMargin: Theme.space3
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

        Rectangle {
            color: Theme.divider
            height: 1
            width: parent.width
        }

        Repeater {
            model: sheet.choices

            delegate: AbstractButton {
                id: choice

                required property var modelData
                readonly property bool selected: modelData.status === sheet.current
                readonly property color statusColor: PrayerStatusColors.text(modelData.status, Theme.dark)

                objectName: "choice-" + modelData.status
                height: Theme.listRowHeight
                hoverEnabled: true
                width: parent.width

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: choice.visualFocus ? 2 : 0
                    color: choice.pressed ? Theme.splash : choice.hovered ? Theme.hoverFill : "transparent"
                }
                // The content names its parts (ids), so it is built at once: intended.
                // qmllint disable deferred-property-id
                contentItem: Item {
                    PrayerStatusDot {
                        id: choiceDot

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space5
                        anchors.verticalCenter: parent.verticalCenter
                        due: true
                        size: 24
                        status: choice.modelData.status
                    }

                    Text {
                        anchors.left: choiceDot.right
                        anchors.leftMargin: Theme.space4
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
                        anchors.rightMargin: Theme.space5
                        anchors.verticalCenter: parent.verticalCenter
                        color: choice.statusColor
                        name: "check"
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
}
