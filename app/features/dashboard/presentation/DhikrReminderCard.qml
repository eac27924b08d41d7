import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The remembrance of the moment (after a prayer, morning, evening, bedtime, Friday's Kahf) with
// Open and Done; takes no space when nothing applies, and in mosque mode.
Rectangle {
    id: card

    border.color: Theme.accentOutline
    border.width: 1
    color: Theme.subtleFill
    implicitHeight: vm.shown ? Math.max(texts.implicitHeight, buttons.implicitHeight, 40) + 28 : 0
    implicitWidth: Theme.cardMinWidth
    objectName: "dhikr-reminder-card"
    radius: Theme.radiusTile
    visible: vm.shown

    DhikrReminderCardModel {
        id: vm
    }

    Rectangle {
        id: badge

        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.top: parent.top
        anchors.topMargin: Theme.space4
        color: Theme.selectedFill
        height: Theme.controlHeight
        radius: height / 2
        width: Theme.controlHeight

        Icon {
            anchors.centerIn: parent
            color: Theme.primary
            name: vm.icon
            size: 20
        }
    }

    Column {
        id: texts

        anchors.left: badge.right
        anchors.leftMargin: Theme.space3
        anchors.right: buttons.left
        anchors.rightMargin: Theme.space3
        anchors.top: parent.top
        anchors.topMargin: Theme.space4
        spacing: Theme.space1

        Kicker {
            color: Theme.primary
            text: L10n.t("reminderKicker")
            width: parent.width
        }

        Text {
            color: Theme.text
            font: Theme.scriptFont(Theme.titleMedium, text)
            horizontalAlignment: Text.AlignLeft
            text: vm.titleKey === "" ? "" : L10n.t(vm.titleKey)
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        Text {
            color: Theme.muted
            font: Theme.scriptFont(Theme.bodySmall, text)
            horizontalAlignment: Text.AlignLeft
            lineHeight: 1.3
            text: vm.hintKey === "" ? "" : L10n.t(vm.hintKey)
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
    }

    Column {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: Theme.space4
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceHalf

        AppButton {
            id: openButton

            objectName: "reminder-open"
            anchors.horizontalCenter: parent.horizontalCenter
            compact: true
            text: L10n.t("open")

            onClicked: {
                const route = vm.open();
                if (route !== "")
                    AppRouter.push(route);
            }
        }

        Button {
            id: doneButton

            objectName: "reminder-done"
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: Theme.space1
            flat: true
            font: Theme.bodySmall.font
            leftPadding: Theme.space2
            rightPadding: Theme.space2
            text: L10n.t("reminderDone")
            topPadding: Theme.space1

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: doneButton.visualFocus ? 2 : 0
                color: doneButton.hovered ? Theme.splash : "transparent"
                radius: height / 2
            }
            contentItem: Text {
                color: Theme.muted
                font: doneButton.font
                horizontalAlignment: Text.AlignHCenter
                text: doneButton.text
                verticalAlignment: Text.AlignVCenter
            }

            onClicked: vm.markDone()
        }
    }
}
