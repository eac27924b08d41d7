pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// How the five daily prayers went: today's count and the streak, today's rows with a status
// picker, the last 30 days as a map of squares and as totals per status.
ScreenBase {
    id: screen

    // The label at the end of a row: "TAP" while not logged, else the status upper-cased.
    function statusLabel(status: string): string {
        switch (status) {
        case "prayed":
            return L10n.t("trackerPrayed").toUpperCase();
        case "onTime":
            return L10n.t("trackerOnTime").toUpperCase();
        case "inJamaah":
            return L10n.t("trackerInJamaah").toUpperCase();
        case "missed":
            return L10n.t("trackerMissed").toUpperCase();
        }
        return L10n.t("trackerTap");
    }

    function totalLabel(status: string): string {
        switch (status) {
        case "inJamaah":
            return L10n.t("trackerInJamaah");
        case "onTime":
            return L10n.t("trackerOnTime");
        case "prayed":
            return L10n.t("trackerPrayed");
        }
        return L10n.t("trackerMissed");
    }

    title: L10n.t("prayerTracker")

    PrayerTrackerScreenModel {
        id: vm
    }

    TrackerStatusPicker {
        id: picker

        parent: T.Overlay.overlay
        rightToLeft: AppFrame.rtl

        onChosen: (prayer, status) => vm.setStatus(prayer, status)
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: column.implicitHeight + 48
        contentWidth: width

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column

            objectName: "trackerColumn"
            spacing: Theme.space6
            width: flick.width - 40
            x: 20
            y: 8

            // Today's count and the streak.
            Rectangle {
                objectName: "trackerSummary"
                border.color: Theme.outline
                border.width: 1
                color: Theme.subtleFill
                height: Math.max(todayHalf.implicitHeight, streakHalf.implicitHeight) + 36
                radius: Theme.cardRadius
                width: parent.width

                Column {
                    id: todayHalf

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.space4
                    anchors.top: parent.top
                    anchors.topMargin: Theme.space4
                    spacing: Theme.space2
                    width: parent.width / 2 - 27

                    Kicker {
                        text: L10n.t("trackerTodayKicker")
                        width: parent.width
                    }

                    Text {
                        objectName: "trackerTodayCount"
                        color: Theme.text
                        font: Theme.serifFont(34, 500)
                        horizontalAlignment: Text.AlignLeft
                        text: Bidi.isolate(L10n.number(vm.todayCount) + " / " + L10n.number(5))
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.space4
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: Theme.space4
                    color: Theme.divider
                    width: 1
                }

                Column {
                    id: streakHalf

                    anchors.left: parent.horizontalCenter
                    anchors.leftMargin: Theme.space4
                    anchors.top: parent.top
                    anchors.topMargin: Theme.space4
                    spacing: Theme.space2
                    width: parent.width / 2 - 27

                    Kicker {
                        text: L10n.t("trackerStreakKicker")
                        width: parent.width
                    }

                    Text {
                        objectName: "trackerStreak"
                        color: Theme.text
                        elide: Text.ElideRight
                        font: Theme.serifFont(34, 500)
                        fontSizeMode: Text.HorizontalFit
                        horizontalAlignment: Text.AlignLeft
                        minimumPixelSize: 16
                        text: vm.streak > 0 ? L10n.t("streakDaysN").replace("{n}", L10n.number(vm.streak)) : L10n.t("streakDays0")
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                }
            }

            // Notification settings.
            AbstractButton {
                id: notifRow

                objectName: "trackerNotifSettings"
                height: Theme.listRowHeight
                hoverEnabled: true
                width: parent.width

                background: Rectangle {
                    border.color: notifRow.visualFocus ? Theme.focusRing : Theme.outline
                    border.width: notifRow.visualFocus ? 2 : 1
                    color: notifRow.hovered ? Theme.splash : "transparent"
                    radius: Theme.cardRadius
                }
                // The content names its parts (ids), so it is built at once: intended.
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Icon {
                        id: bell

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space4
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.primary
                        name: "notifications_none"
                        size: 20
                    }

                    Text {
                        anchors.left: bell.right
                        anchors.leftMargin: Theme.space3
                        anchors.right: chevron.left
                        anchors.rightMargin: Theme.space2
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        elide: Text.ElideRight
                        font: Theme.bodyMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: L10n.t("notifSettings")
                    }

                    Icon {
                        id: chevron

                        anchors.right: parent.right
                        anchors.rightMargin: Theme.space3
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.muted
                        name: "chevron_right"
                        size: 20
                    }
                }

                Accessible.name: L10n.t("notifSettings")
                onClicked: AppRouter.push("/notifications")
            }

            // Today's five prayers.
            Column {
                spacing: Theme.space2
                width: parent.width

                Kicker {
                    text: L10n.t("trackerTodayTapToCycle")
                    width: parent.width
                }

                Rectangle {
                    objectName: "trackerRows"
                    border.color: Theme.outline
                    border.width: 1
                    color: "transparent"
                    height: vm.rowsReady ? rowColumn.implicitHeight : 72
                    radius: Theme.cardRadius
                    width: parent.width

                    BusyIndicator {
                        anchors.centerIn: parent
                        height: Theme.iconSize
                        running: !vm.rowsReady && vm.rowsError === ""
                        visible: running
                        width: Theme.iconSize
                    }

                    Text {
                        objectName: "trackerRowsError"
                        anchors.fill: parent
                        anchors.margins: Theme.space3
                        color: Theme.errorText
                        elide: Text.ElideRight
                        font: Theme.bodySmall.font
                        horizontalAlignment: Text.AlignHCenter
                        maximumLineCount: 3
                        text: vm.rowsError
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        visible: !vm.rowsReady && vm.rowsError !== ""
                        wrapMode: Text.Wrap
                    }

                    Column {
                        id: rowColumn

                        visible: vm.rowsReady
                        width: parent.width

                        Repeater {
                            model: vm.rows

                            delegate: Item {
                                id: row

                                required property int index
                                required property string prayer
                                required property string status
                                required property bool enabled
                                required property string time
                                readonly property color statusColor: PrayerStatusColors.text(status, Theme.dark)

                                objectName: "trackerRow-" + prayer
                                height: Theme.listRowHeightLarge
                                opacity: enabled ? 1 : 0.4
                                width: rowColumn.width

                                Rectangle {
                                    anchors.fill: parent
                                    anchors.margins: 1
                                    color: rowTap.pressed ? Theme.splash : rowHover.hovered && row.enabled ? Theme.hoverFill : "transparent"
                                    radius: Theme.radiusControl
                                }

                                PrayerStatusDot {
                                    id: dot

                                    anchors.left: parent.left
                                    anchors.leftMargin: Theme.space4
                                    anchors.verticalCenter: parent.verticalCenter
                                    due: row.enabled
                                    size: 22
                                    status: row.status
                                }

                                Text {
                                    id: nameText

                                    anchors.left: dot.right
                                    anchors.leftMargin: Theme.space4
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: Theme.text
                                    font.family: Theme.bodyLarge.font.family
                                    font.pixelSize: Theme.bodyLarge.font.pixelSize
                                    font.weight: Font.Medium
                                    text: L10n.t(row.prayer)
                                    textFormat: Text.PlainText
                                }

                                Text {
                                    anchors.baseline: nameText.baseline
                                    anchors.left: nameText.right
                                    anchors.leftMargin: Theme.space2
                                    color: Theme.muted
                                    font: Theme.monoFont(12)
                                    text: L10n.digits(row.time)
                                    textFormat: Text.PlainText
                                    visible: row.time !== ""
                                }

                                Text {
                                    objectName: "statusLabel"
                                    anchors.right: parent.right
                                    anchors.rightMargin: Theme.space4
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: row.status === "notLogged" ? Theme.muted : row.statusColor
                                    font: Theme.labelFont(text, 11, row.status === "notLogged" ? 400 : 600, 0.4)
                                    text: screen.statusLabel(row.status)
                                    textFormat: Text.PlainText
                                }

                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    color: Theme.divider
                                    height: 1
                                    visible: row.index < 4
                                }

                                HoverHandler {
                                    id: rowHover

                                    enabled: row.enabled
                                }

                                TapHandler {
                                    id: rowTap

                                    enabled: row.enabled
                                    onTapped: picker.openFor(row.prayer, row.status)
                                }

                                Accessible.name: L10n.t(row.prayer) + ": " + screen.statusLabel(row.status)
                                Accessible.role: Accessible.Button
                                Accessible.onPressAction: if (row.enabled)
                                    picker.openFor(row.prayer, row.status)
                            }
                        }
                    }
                }
            }

            // The last 30 days, one square a day.
            Column {
                spacing: Theme.space2
                width: parent.width

                Kicker {
                    text: L10n.t("trackerLast30Days")
                    width: parent.width
                }

                Item {
                    height: Theme.listRowHeightLarge
                    visible: vm.heat.count === 0
                    width: parent.width

                    BusyIndicator {
                        anchors.centerIn: parent
                        height: Theme.controlHeightSmall
                        running: parent.visible
                        width: Theme.controlHeightSmall
                    }
                }

                Flow {
                    objectName: "trackerHeatMap"
                    spacing: Theme.space1
                    visible: vm.heat.count > 0
                    width: parent.width

                    Repeater {
                        model: vm.heat

                        delegate: Rectangle {
                            id: cell

                            required property string key
                            required property int day
                            required property int count
                            required property real alpha

                            objectName: "heatCell-" + key
                            border.color: Theme.divider
                            border.width: 1
                            color: Theme.heatFill(alpha, Theme.canvas)
                            readonly property real cellSize: 28
                            height: cellSize
                            radius: Theme.radiusSmall
                            width: cellSize

                            Text {
                                anchors.centerIn: parent
                                color: Theme.heatText(cell.alpha, Theme.canvas)
                                font: Theme.monoFont(9)
                                text: L10n.number(cell.day)
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }

                Text {
                    color: Theme.muted
                    font.family: Theme.bodySmall.font.family
                    font.italic: true
                    font.pixelSize: Theme.bodySmall.font.pixelSize
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("prayerTrackerSquareHelp")
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            // Totals per status.
            Column {
                spacing: Theme.space2
                width: parent.width

                Kicker {
                    text: L10n.t("trackerLast30DaysBreakdown")
                    width: parent.width
                }

                Rectangle {
                    objectName: "trackerBreakdown"
                    border.color: Theme.outline
                    border.width: 1
                    color: "transparent"
                    height: totals.implicitHeight
                    radius: Theme.cardRadius
                    visible: vm.breakdown.count > 0
                    width: parent.width

                    Column {
                        id: totals

                        width: parent.width

                        Repeater {
                            model: vm.breakdown

                            delegate: Item {
                                id: total

                                required property int index
                                required property string status
                                required property int count
                                readonly property color statusColor: PrayerStatusColors.text(status, Theme.dark)

                                objectName: "total-" + status
                                height: Theme.controlHeightLarge
                                width: totals.width

                                Rectangle {
                                    id: totalDot

                                    anchors.left: parent.left
                                    anchors.leftMargin: Theme.space4
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: total.statusColor
                                    height: Theme.space2
                                    radius: Theme.radiusSmall
                                    width: Theme.space2
                                }

                                Text {
                                    anchors.left: totalDot.right
                                    anchors.leftMargin: Theme.space3
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: Theme.text
                                    font: Theme.bodyMedium.font
                                    text: screen.totalLabel(total.status)
                                    textFormat: Text.PlainText
                                }

                                Text {
                                    objectName: "totalCount"
                                    anchors.right: parent.right
                                    anchors.rightMargin: Theme.space4
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: total.statusColor
                                    font: Theme.monoFont(13, 600)
                                    text: L10n.number(total.count)
                                    textFormat: Text.PlainText
                                }

                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    color: Theme.divider
                                    height: 1
                                    visible: total.index < 3
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
