import QtQuick
import Tavrel

// Days in a row with all five prayers done, counted from today; takes no space below one day.
Rectangle {
    id: badge

    border.color: Theme.goldOutline
    border.width: 1
    color: Theme.goldFill
    implicitHeight: vm.streak >= 1 ? row.implicitHeight + 20 : 0
    implicitWidth: row.implicitWidth + 28
    radius: Theme.radiusControl
    visible: vm.streak >= 1

    StreakBadgeModel {
        id: vm
    }

    Row {
        id: row

        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.right: parent.right
        anchors.rightMargin: Theme.space4
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space2

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.goldText
            filled: true
            name: "local_fire_department"
            size: 18
        }

        Text {
            objectName: "streakText"
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.goldText
            font.bold: true
            font.family: Theme.bodySmall.font.family
            font.pixelSize: Theme.bodySmall.font.pixelSize
            text: L10n.t("streakNDay").replace("{n}", L10n.number(vm.streak))
            textFormat: Text.PlainText
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.muted
            elide: Text.ElideRight
            font.family: Theme.labelSmall.font.family
            font.pixelSize: Theme.labelSmall.font.pixelSize
            text: L10n.t("streakHelp")
            width: Math.min(implicitWidth, Math.max(0, row.width - x))
        }
    }
}
