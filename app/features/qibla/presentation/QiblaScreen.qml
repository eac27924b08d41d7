pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The qibla from the saved place: a compass dial with the needle along the bearing, the bearing,
// the heading and the distance to Makkah. The desktop has no compass, so the dial stands north up.
// Without a place it asks for one in the settings.
ScreenBase {
    id: root

    // Opened without history (a link, a command), back leads to the More tab, where the qibla is
    // listed.
    backFallback: "/more"
    title: L10n.t("towardMakkah")

    QiblaScreenModel {
        id: vm
    }

    // No place saved: a prompt that leads to the settings.
    Column {
        objectName: "qibla-no-place"
        anchors.centerIn: parent
        spacing: Theme.space4
        visible: !vm.hasPlace
        width: Math.min(parent.width - 48, 420)

        Kicker {
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.t("qibla")
        }

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.muted
            name: "location_off"
            size: 56
        }

        Text {
            color: Theme.text
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignHCenter
            lineHeight: Theme.bodyMedium.lineHeight
            text: L10n.t("setLocationPrompt")
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        AppButton {
            id: settingsButton

            objectName: "qibla-settings"
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "settings"
            text: L10n.t("settings")

            onClicked: AppRouter.go("/settings")
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: column.implicitHeight + 40
        visible: vm.hasPlace

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column

            spacing: Theme.space5
            width: Math.min(flick.width - 40, 520)
            x: (flick.width - width) / 2
            y: 4

            Kicker {
                text: L10n.t("qibla")
                width: parent.width
            }

            ThrottledSemantics {
                anchors.horizontalCenter: parent.horizontalCenter
                height: width
                label: vm.compassLabel
                width: Math.min(280, column.width)

                QiblaDial {
                    objectName: "qibla-dial"
                    bearing: vm.bearing
                    heading: vm.heading
                    height: parent.height
                    width: parent.width
                }
            }

            // The readout: qibla and heading side by side, the distance under them.
            Rectangle {
                border.color: Theme.outline
                border.width: 1
                color: Theme.cardSurface
                height: readout.implicitHeight + 32
                radius: Theme.radiusTile
                width: parent.width

                Column {
                    id: readout

                    spacing: Theme.space4
                    width: parent.width - 32
                    x: 16
                    y: 16

                    Row {
                        spacing: Theme.space4
                        width: parent.width

                        Repeater {
                            model: [{
                                    "key": "qibla",
                                    "value": vm.bearingText,
                                    "name": "qibla-bearing"
                                }, {
                                    "key": "qiblaHeading",
                                    "value": vm.headingText,
                                    "name": "qibla-heading"
                                }]

                            delegate: Column {
                                id: cell

                                required property var modelData

                                spacing: Theme.space2
                                width: (readout.width - 16) / 2

                                Accessible.name: L10n.t(cell.modelData.key) + " " + cell.modelData.value
                                Accessible.role: Accessible.StaticText

                                Kicker {
                                    text: L10n.t(cell.modelData.key)
                                    width: parent.width
                                }

                                Text {
                                    objectName: cell.modelData.name
                                    color: Theme.text
                                    elide: Text.ElideNone
                                    font: Theme.serifFont(40, 500)
                                    fontSizeMode: Text.HorizontalFit
                                    horizontalAlignment: Text.AlignLeft
                                    minimumPixelSize: 14
                                    text: cell.modelData.value
                                    textFormat: Text.PlainText
                                    width: parent.width

                                    Accessible.ignored: true
                                }
                            }
                        }
                    }

                    Text {
                        objectName: "qibla-distance"
                        color: Theme.muted
                        font: Theme.labelFont(text, 12, 600, 1.2)
                        horizontalAlignment: Text.AlignLeft
                        text: vm.distanceText
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                }
            }

            Row {
                objectName: "qibla-place"
                spacing: Theme.space2
                visible: vm.placeLabel !== ""
                width: parent.width

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    name: "location_on"
                    size: 16
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    elide: Text.ElideRight
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    maximumLineCount: 1
                    text: vm.placeLabel
                    textFormat: Text.PlainText
                    width: parent.width - 22
                }
            }
        }
    }
}
