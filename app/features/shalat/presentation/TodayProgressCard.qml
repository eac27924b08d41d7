pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Today's five prayers as status glyphs over their short names, with how many are done; a tap
// moves a prayer to its next status, whether its time has come or not.
Rectangle {
    id: card

    required property ShalatScreenModel vm

    border.color: Theme.outline
    border.width: 1
    color: "transparent"
    implicitHeight: content.implicitHeight + 2 * Theme.space3
    radius: Theme.cardRadius

    Column {
        id: content

        spacing: Theme.space2
        width: parent.width - 2 * Theme.space4
        x: Theme.space4
        y: Theme.space3

        Item {
            height: Math.max(trackerButton.implicitHeight, progressText.implicitHeight)
            width: parent.width

            Text {
                id: progressText

                objectName: "shalat-progress"
                anchors.left: parent.left
                anchors.right: trackerButton.left
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                elide: Text.ElideRight
                font.family: Theme.bodyMedium.font.family
                font.pixelSize: Theme.bodyMedium.font.pixelSize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                text: card.vm.progressLine
                textFormat: Text.PlainText
            }

            AppButton {
                id: trackerButton

                objectName: "shalat-progress-tracker"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                compact: true
                kind: "text"
                text: L10n.t("tracker")

                onClicked: AppRouter.push("/shalat/tracker")
            }
        }

        Row {
            id: cells

            width: parent.width

            Repeater {
                model: card.vm.cells

                delegate: AbstractButton {
                    id: cell

                    required property string prayer
                    required property string status
                    required property bool due
                    required property string shortName
                    required property string accessibleName

                    objectName: "shalat-cell-" + prayer
                    activeFocusOnTab: true
                    height: Math.max(Theme.listRowHeightLarge, cellColumn.implicitHeight + Theme.space2)
                    hoverEnabled: true
                    width: cells.width / 5

                    Accessible.name: accessibleName
                    Accessible.role: Accessible.Button
                    Keys.onReturnPressed: clicked()
                    Keys.onSpacePressed: clicked()
                    onClicked: card.vm.cycle(prayer)

                    background: Rectangle {
                        anchors.fill: parent
                        anchors.margins: Theme.spaceHalf
                        border.color: Theme.focusRing
                        border.width: cell.visualFocus ? 2 : 0
                        color: cell.pressed ? Theme.pressedFill : cell.hovered ? Theme.hoverFill : "transparent"
                        radius: Theme.radiusControl
                    }
                    // qmllint disable deferred-property-id
                    contentItem: Item {
                        Column {
                            id: cellColumn

                            anchors.centerIn: parent
                            spacing: Theme.space1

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
                                font: Theme.labelFont(text, 10, 500, 0.6)
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.shortName
                                textFormat: Text.PlainText
                                width: Math.min(implicitWidth, cell.width - Theme.space1)
                            }
                        }
                    }
                }
            }
        }
    }
}
