pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Today's prayer times at the saved place: the next prayer marked with its countdown, the place
// and method, and tiles to the qibla, the adhan settings, the calendar export and the timetable.
// Without a place it asks for one in the settings.
ScreenBase {
    id: root

    // The engine named in the footer chip.
    readonly property string engineLabel: L10n.t("prayerEngineChip")

    title: L10n.t("tabPrayer")

    actions: [
        HeaderIconButton {
            objectName: "prayer-calc"
            iconName: "tune"
            label: L10n.t("calcMethod")
            visible: vm.hasPlace
            onClicked: pickers.pickCalcMethod(root)
        },
        HeaderIconButton {
            objectName: "prayer-settings"
            iconName: "settings"
            label: L10n.t("settings")
            onClicked: AppRouter.go("/settings")
        }
    ]

    PrayerScreenModel {
        id: vm
    }

    PrayerPickers {
        id: pickers
    }

    AddToCalendarSheet {
        id: calendarSheet
    }

    // No place saved: a prompt that leads to the settings.
    Column {
        objectName: "prayer-no-place"
        anchors.centerIn: parent
        spacing: Theme.space4
        visible: !vm.hasPlace
        width: Math.min(parent.width - 48, 420)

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

            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.t("settings")

            onClicked: AppRouter.go("/settings")
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: day.implicitHeight + 40
        visible: vm.hasPlace

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: day

            spacing: Theme.space4
            width: flick.width - 40
            x: 20
            y: 4

            Kicker {
                objectName: "prayer-date"
                text: vm.dateLine
                width: parent.width
            }

            Flow {
                spacing: Theme.space3
                width: parent.width

                Row {
                    spacing: Theme.space2
                    width: Math.min(implicitWidth, day.width)

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.muted
                        name: "location_on"
                        size: 16
                    }

                    Text {
                        objectName: "prayer-place"
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.muted
                        elide: Text.ElideRight
                        font: Theme.bodySmall.font
                        horizontalAlignment: Text.AlignLeft
                        maximumLineCount: 1
                        text: vm.placeText
                        textFormat: Text.PlainText
                        width: Math.min(implicitWidth, day.width - 22)
                    }
                }

                Text {
                    objectName: "prayer-method"
                    color: Theme.muted
                    font: Theme.labelFont(text, 11, 500, 0.8, false)
                    horizontalAlignment: Text.AlignLeft
                    text: vm.methodLabel
                    textFormat: Text.PlainText
                    topPadding: Theme.spaceHalf
                }
            }

            // The day's times.
            Rectangle {
                border.color: Theme.outline
                border.width: 1
                color: "transparent"
                height: times.implicitHeight + 2
                radius: Theme.cardRadius
                width: parent.width

                Column {
                    id: times

                    width: parent.width - 2
                    x: 1
                    y: 1

                    Repeater {
                        model: vm.rows

                        delegate: Item {
                            id: row

                            required property int index
                            required property string prayer
                            required property string name
                            required property string time
                            required property bool past
                            required property bool next

                            objectName: "prayer-row-" + prayer
                            height: Math.max(60, nameColumn.implicitHeight + 24)
                            width: times.width

                            Accessible.name: name + ", " + time + (next ? ", " + vm.nextLine : "")
                            Accessible.role: Accessible.ListItem

                            Rectangle {
                                anchors.fill: parent
                                color: Theme.subtleFill
                                radius: Theme.radiusControl
                                visible: row.next
                            }

                            // The mark of the next prayer runs down the left edge in every direction.
                            Rectangle {
                                color: Theme.primary
                                height: parent.height
                                visible: row.next
                                width: Theme.barThickness
                                x: 0
                            }

                            Rectangle {
                                color: Theme.outline
                                height: 1
                                visible: row.index > 0
                                width: parent.width
                            }

                            Column {
                                id: nameColumn

                                anchors.left: parent.left
                                anchors.leftMargin: Theme.space4
                                anchors.right: timeText.left
                                anchors.rightMargin: Theme.space3
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Theme.space1

                                Text {
                                    color: row.past ? Theme.muted : Theme.text
                                    elide: Text.ElideRight
                                    font: Theme.serifFont(17, row.next ? 600 : 500)
                                    horizontalAlignment: Text.AlignLeft
                                    text: row.name
                                    textFormat: Text.PlainText
                                    width: parent.width
                                }

                                Text {
                                    objectName: "prayer-next-line"
                                    color: Theme.primary
                                    font: Theme.labelFont(text, 11, 600, 0.6, false)
                                    horizontalAlignment: Text.AlignLeft
                                    text: vm.nextLine
                                    textFormat: Text.PlainText
                                    visible: row.next
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                }
                            }

                            Text {
                                id: timeText

                                anchors.right: parent.right
                                anchors.rightMargin: Theme.space4
                                anchors.verticalCenter: parent.verticalCenter
                                color: row.past ? Theme.muted : Theme.text
                                font: Theme.monoFont(22, 500)
                                text: Bidi.isolate(row.time)
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }

            Grid {
                id: tiles

                // Two tiles a row where each keeps a readable line, else one under the other.
                readonly property real minTileWidth: 260
                readonly property real tileWidth: (width - (columns - 1) * columnSpacing) / columns
                // Every tile as tall as the tallest, so the two rows line up.
                readonly property real tileHeight: Math.max(qiblaTile.implicitHeight, adhanTile.implicitHeight, calendarTile.implicitHeight, timetableTile.implicitHeight)

                columnSpacing: Theme.space2
                columns: width >= 2 * minTileWidth + columnSpacing ? 2 : 1
                rowSpacing: Theme.space2
                width: parent.width

                MiniTile {
                    id: qiblaTile

                    objectName: "prayer-qibla-tile"
                    height: tiles.tileHeight
                    iconName: "explore"
                    subtitle: vm.qiblaLabel
                    title: L10n.t("qibla")
                    width: tiles.tileWidth
                    onClicked: AppRouter.push("/qibla")
                }

                MiniTile {
                    id: adhanTile

                    objectName: "prayer-adhan-tile"
                    height: tiles.tileHeight
                    iconName: "notifications"
                    subtitle: L10n.t("notifSettings")
                    title: L10n.t("adhanTile")
                    width: tiles.tileWidth
                    onClicked: AppRouter.push("/notifications")
                }

                MiniTile {
                    id: calendarTile

                    objectName: "prayer-calendar-tile"
                    height: tiles.tileHeight
                    iconName: "calendar_month"
                    subtitle: "Outlook · Google · Apple"
                    title: L10n.t("calTile")
                    width: tiles.tileWidth
                    onClicked: calendarSheet.open()
                }

                MiniTile {
                    id: timetableTile

                    objectName: "prayer-timetable-tile"
                    height: tiles.tileHeight
                    iconName: "print"
                    subtitle: L10n.t("timetableSub")
                    title: L10n.t("timetableTitle")
                    width: tiles.tileWidth
                    onClicked: AppRouter.push("/prayer/timetable")
                }
            }

            Flow {
                spacing: Theme.space2
                width: parent.width

                CitationChip {
                    maximumWidth: day.width
                    text: root.engineLabel
                }

                Text {
                    color: Theme.muted
                    font: Theme.labelFont(text, 10.5, 500, 1.0, false)
                    text: L10n.t("noNetworkUsed")
                    textFormat: Text.PlainText
                    topPadding: Theme.space1
                }
            }
        }
    }
}
