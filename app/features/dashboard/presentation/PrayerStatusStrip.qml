pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// Today's five prayers as status dots; a tap opens the log sheet for that prayer. While today's
// log is not known the strip keeps its height and shows nothing.
Rectangle {
    id: strip

    border.color: vm.ready ? Theme.outline : "transparent"
    border.width: 1
    color: "transparent"
    implicitHeight: vm.ready ? cells.implicitHeight + 16 : 44
    implicitWidth: Theme.cardMinWidth
    radius: Theme.cardRadius

    PrayerStatusStripModel {
        id: vm
    }

    PrayerLogSheet {
        id: sheet

        parent: T.Overlay.overlay
        rightToLeft: AppFrame.rtl

        onChosen: (prayer, status) => vm.log(prayer, status)
    }

    Row {
        id: cells

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: vm.ready

        Repeater {
            model: vm.cells

            delegate: AbstractButton {
                id: cell

                required property string prayer
                required property string status
                required property string accessibleName
                required property bool due

                objectName: "strip-" + prayer
                height: Theme.listRowHeightLarge
                hoverEnabled: true
                width: cells.width / 5

                background: Rectangle {
                    anchors.fill: parent
                    anchors.margins: Theme.space1
                    border.color: Theme.focusRing
                    border.width: cell.visualFocus ? 2 : 0
                    color: cell.pressed ? Theme.splash : cell.hovered ? Theme.hoverFill : "transparent"
                    radius: Theme.radiusControl
                }
                contentItem: Column {
                    spacing: Theme.space2
                    topPadding: Theme.space2

                    PrayerStatusDot {
                        anchors.horizontalCenter: parent.horizontalCenter
                        due: cell.due
                        size: 22
                        status: cell.status
                    }

                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: Theme.muted
                        elide: Text.ElideRight
                        font: Theme.labelFont(text, 9, 500, 0.9, true)
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.t(cell.prayer)
                        textFormat: Text.PlainText
                        width: Math.min(implicitWidth, cell.width - 4)
                    }
                }

                Accessible.name: accessibleName
                Accessible.role: Accessible.Button
                onClicked: sheet.openFor(prayer, status)
            }
        }
    }
}
