pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The more tab: the features without a tab of their own, in titled groups; a tile opens its
// route on top of the tab.
ScreenBase {
    id: screen

    objectName: "more-screen"
    showBack: false
    title: L10n.t("more")

    MoreScreenModel {
        id: vm
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + 40
        contentWidth: width

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space6
            width: flick.width - 32
            x: 16
            y: 8

            Repeater {
                model: vm.groups

                delegate: Column {
                    id: group

                    required property var tiles
                    required property string title

                    spacing: Theme.space2
                    width: page.width

                    Kicker {
                        leftPadding: Theme.space1
                        rightPadding: Theme.space1
                        text: group.title
                        width: parent.width

                        Accessible.role: Accessible.Heading
                    }

                    Rectangle {
                        border.color: Theme.border
                        color: Theme.cardSurface
                        height: tiles.implicitHeight + 2
                        radius: Theme.cardRadius
                        width: parent.width

                        Column {
                            id: tiles

                            width: parent.width - 2
                            x: 1
                            y: 1

                            Repeater {
                                model: group.tiles

                                delegate: MoreTile {
                                }
                            }
                        }
                    }
                }
            }

            Text {
                color: Theme.muted
                font: Theme.monoFont(11)
                horizontalAlignment: Text.AlignHCenter
                text: AboutInfo.webDomain
                textFormat: Text.PlainText
                width: parent.width
            }
        }
    }

    component MoreTile: AbstractButton {
        id: tile

        required property var modelData
        required property int index

        objectName: modelData.key
        activeFocusOnTab: true
        hoverEnabled: true
        implicitHeight: Math.max(52, label.implicitHeight + 24)
        width: parent ? parent.width : 300

        Accessible.name: modelData.label
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()
        onClicked: AppRouter.push(modelData.route)

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: tile.visualFocus ? 2 : 0
            color: tile.pressed || tile.hovered ? Theme.splash : "transparent"

            Rectangle {
                anchors.left: parent.left
                anchors.leftMargin: Theme.space4
                anchors.right: parent.right
                anchors.top: parent.top
                color: Theme.border
                height: 1
                visible: tile.index > 0
            }
        }
        // qmllint disable deferred-property-id
        contentItem: Item {
            Icon {
                id: icon

                anchors.left: parent.left
                anchors.leftMargin: Theme.space4
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: tile.modelData.icon
                size: 18
            }

            Text {
                id: label

                anchors.left: icon.right
                anchors.leftMargin: Theme.space4
                anchors.right: chevron.left
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font: Theme.titleMedium.font
                horizontalAlignment: Text.AlignLeft
                text: tile.modelData.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }

            Icon {
                id: chevron

                anchors.right: parent.right
                anchors.rightMargin: Theme.space3
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: "chevron_right"
                size: 16
            }
        }
    }
}
