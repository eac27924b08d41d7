import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The next prayer of today: its name, its time, the time left and how far the wait has run; with
// the saved place's name below. Without a place, a row that opens the place chooser.
Rectangle {
    id: card

    border.color: Theme.outline
    border.width: 1
    color: Theme.cardSurface
    implicitHeight: content.implicitHeight + 36
    implicitWidth: Theme.cardMinWidth
    radius: Theme.dialogRadius

    NextPrayerCardModel {
        id: vm
    }

    Column {
        id: content

        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.right: parent.right
        anchors.rightMargin: Theme.space4
        anchors.top: parent.top
        anchors.topMargin: Theme.space4
        spacing: Theme.space2

        Kicker {
            color: Theme.primary
            text: vm.hasTimes ? L10n.t("nextShort") + " · " + L10n.t(vm.nextPrayer) : L10n.t("nextPrayer")
            width: parent.width
        }

        AbstractButton {
            id: setLocation

            objectName: "home-set-location"
            height: Math.max(44, setLocationText.implicitHeight + 16)
            hoverEnabled: true
            visible: !vm.hasTimes
            width: parent.width

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: setLocation.visualFocus ? 2 : 0
                color: setLocation.hovered ? Theme.splash : "transparent"
                radius: Theme.radiusControl
            }
            // The content names its parts (ids), so it is built at once: intended.
            // qmllint disable deferred-property-id
            contentItem: Item {
                Text {
                    id: setLocationText

                    anchors.left: parent.left
                    anchors.right: arrow.left
                    anchors.rightMargin: Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.text
                    font: Theme.bodyLarge.font
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("setLocationForPrayer")
                    wrapMode: Text.Wrap
                }

                Icon {
                    id: arrow

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.primary
                    name: "arrow_forward"
                    size: 20
                }
            }

            Accessible.name: L10n.t("setLocationForPrayer")
            onClicked: locationActions.choose()

            LocationActions {
                id: locationActions
            }
        }

        Text {
            objectName: "nextTime"
            color: Theme.text
            font: Theme.serifFont(64, 500)
            horizontalAlignment: Text.AlignHCenter
            text: vm.nextTime
            textFormat: Text.PlainText
            visible: vm.hasTimes
            width: parent.width
        }

        Text {
            objectName: "remaining"
            color: Theme.muted
            font: Theme.labelFont(text, 12, 500, 1.2)
            horizontalAlignment: Text.AlignHCenter
            text: vm.remaining
            textFormat: Text.PlainText
            visible: vm.hasTimes
            width: parent.width
        }

        // How far the wait has run.
        ProgressLine {
            objectName: "progressTrack"
            trackColor: Theme.outline
            value: vm.progress
            visible: vm.hasTimes
            width: parent.width
        }

        Row {
            anchors.right: parent.right
            spacing: Theme.space1
            visible: vm.hasTimes && vm.locationLabel !== ""

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: "place"
                size: 12
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                elide: Text.ElideRight
                font: Theme.labelFont(text, 11, 400, 0.4)
                maximumLineCount: 1
                text: vm.locationLabel
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, content.width - 16)
            }
        }
    }
}
