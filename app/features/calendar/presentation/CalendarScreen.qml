pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The Hijri calendar: one month from Sunday with the Gregorian day in each cell, gold dots on the
// recommended fasts, primary dots on the year's events and rings on days with history; a marked
// day opens its sheet. Under the grid the legend and the fixed upcoming dates.
ScreenBase {
    id: root

    readonly property real gap: Theme.space1

    title: L10n.t("calendar")

    actions: [
        HeaderIconButton {
            objectName: "cal-previous"
            iconName: "chevron_left"
            label: L10n.t("timetablePrevMonth")
            onClicked: vm.shift(-1)
        },
        HeaderIconButton {
            objectName: "cal-next"
            iconName: "chevron_right"
            label: L10n.t("timetableNextMonth")
            onClicked: vm.shift(1)
        }
    ]

    CalendarScreenModel {
        id: vm
    }

    // A small round mark: filled for an event, a ring for history.
    component Mark: Rectangle {
        property bool ring: false
        property color tone: Theme.primary

        border.color: tone
        border.width: ring ? 1 : 0
        color: ring ? "transparent" : tone
        implicitHeight: Theme.bulletSize
        implicitWidth: Theme.bulletSize
        radius: height / 2
    }

    // A legend entry: a mark and its words.
    component LegendEntry: Row {
        property alias ring: mark.ring
        property alias tone: mark.tone
        property alias text: words.text

        spacing: Theme.space2

        Mark {
            id: mark

            anchors.verticalCenter: parent.verticalCenter
        }

        Text {
            id: words

            color: Theme.secondaryText
            font: Theme.bodySmall.font
            textFormat: Text.PlainText
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space4
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space1

            Column {
                spacing: Theme.space1
                width: parent.width

                Kicker {
                    objectName: "cal-kicker"
                    text: vm.kicker
                    width: parent.width
                }

                Text {
                    objectName: "cal-month"
                    color: Theme.text
                    font: Theme.scriptFont(Theme.headlineMedium, text)
                    horizontalAlignment: Text.AlignLeft
                    text: vm.monthName
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "cal-range"
                    color: Theme.secondaryText
                    font: Theme.labelFont(text, 11, 500, 0.4)
                    horizontalAlignment: Text.AlignLeft
                    text: vm.rangeLine
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            Grid {
                id: grid

                readonly property real cellWidth: (width - 6 * root.gap) / 7

                columnSpacing: root.gap
                columns: 7
                rowSpacing: root.gap
                width: parent.width

                Repeater {
                    model: 7

                    // Sunday first: the week of 4 January 2026 gives each weekday its name in the
                    // language, the one-letter form in Arabic, whose names are long.
                    delegate: Text {
                        required property int index

                        color: Theme.secondaryText
                        font: Theme.monoFont(10, 500, 0.6)
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.date(new Date(2026, 0, 4 + index, 12), L10n.language === "ar" ? "EEEEE" : "EEE").toUpperCase()
                        textFormat: Text.PlainText
                        width: grid.cellWidth
                    }
                }

                Repeater {
                    model: vm.cells

                    delegate: AbstractButton {
                        id: cell

                        required property int day
                        required property int gregorianDay
                        required property bool today
                        required property string eventKind
                        required property bool history

                        readonly property bool marked: eventKind !== "" || history

                        objectName: day > 0 ? "cal-day-" + day : ""
                        activeFocusOnTab: marked
                        enabled: marked
                        height: grid.cellWidth * 1.15
                        hoverEnabled: marked
                        width: grid.cellWidth

                        Accessible.name: day > 0 ? L10n.number(day) : ""
                        Accessible.role: marked ? Accessible.Button : Accessible.StaticText
                        Keys.onReturnPressed: clicked()
                        Keys.onSpacePressed: clicked()
                        onClicked: {
                            if (vm.selectDay(day))
                                Sheets.open(root, "qrc:/Tavrel/features/calendar/presentation/CalendarDaySheet.qml", {
                                        "vm": vm
                                    });
                        }

                        background: Rectangle {
                            border.color: cell.visualFocus ? Theme.focusRing : cell.today ? Theme.primary : Theme.outline
                            border.width: cell.visualFocus ? 2 : 1
                            color: cell.today ? Theme.selectedFill : cell.hovered ? Theme.hoverFill : "transparent"
                            radius: Theme.radiusSmall
                            visible: cell.day > 0
                        }
                        // qmllint disable deferred-property-id
                        contentItem: Item {
                            visible: cell.day > 0

                            Text {
                                anchors.left: parent.left
                                anchors.top: parent.top
                                color: cell.today ? Theme.primary : Theme.text
                                font: Theme.serifFont(15, cell.today ? 600 : 500)
                                text: Bidi.isolate(L10n.number(cell.day))
                                textFormat: Text.PlainText
                            }

                            Text {
                                anchors.bottom: parent.bottom
                                anchors.left: parent.left
                                color: Theme.secondaryText
                                font: Theme.monoFont(10, 500)
                                text: Bidi.isolate(L10n.number(cell.gregorianDay))
                                textFormat: Text.PlainText
                            }

                            Row {
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: Theme.spaceHalf
                                anchors.right: parent.right
                                spacing: Theme.spaceHalf

                                Mark {
                                    objectName: cell.history ? "cal-history-" + cell.day : ""
                                    ring: true
                                    tone: Theme.secondaryText
                                    visible: cell.history
                                }

                                Mark {
                                    tone: cell.eventKind === "fasting" ? Theme.goldControl : Theme.primary
                                    visible: cell.eventKind !== ""
                                }
                            }
                        }
                        padding: Theme.space1
                    }
                }
            }

            Flow {
                objectName: "cal-legend"
                spacing: Theme.space4
                width: parent.width

                LegendEntry {
                    text: L10n.t("hijriCalendarLegendFast")
                    tone: Theme.goldControl
                }

                LegendEntry {
                    text: L10n.t("hijriCalendarLegendEvent")
                    tone: Theme.primary
                }

                LegendEntry {
                    objectName: "cal-legend-history"
                    ring: true
                    text: L10n.t("hijriCalendarLegendHistory")
                    tone: Theme.secondaryText
                    visible: vm.historyLegend
                }
            }

            Kicker {
                text: L10n.t("hijriCalendarUpcoming")
                topPadding: Theme.space2
                width: parent.width
            }

            Column {
                width: parent.width

                Repeater {
                    model: vm.upcoming

                    delegate: Item {
                        id: upcomingRow

                        required property int index
                        required property string date
                        required property string labelKey
                        required property string kind

                        height: Math.max(Theme.listRowHeight, upcomingTexts.implicitHeight + 2 * Theme.space2)
                        width: parent ? parent.width : 0

                        Rectangle {
                            color: Theme.divider
                            height: 1
                            width: parent.width
                        }

                        Rectangle {
                            anchors.bottom: parent.bottom
                            color: Theme.divider
                            height: 1
                            visible: upcomingRow.index === 4
                            width: parent.width
                        }

                        Column {
                            id: upcomingTexts

                            anchors.left: parent.left
                            anchors.right: upcomingDot.left
                            anchors.rightMargin: Theme.space2
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.spaceHalf

                            Text {
                                color: Theme.text
                                font.family: Theme.bodyMedium.font.family
                                font.pixelSize: Theme.bodyMedium.font.pixelSize
                                font.weight: Font.Medium
                                horizontalAlignment: Text.AlignLeft
                                text: upcomingRow.date
                                textFormat: Text.PlainText
                                width: parent.width
                            }

                            Text {
                                color: Theme.secondaryText
                                font: Theme.bodySmall.font
                                horizontalAlignment: Text.AlignLeft
                                text: L10n.t(upcomingRow.labelKey)
                                textFormat: Text.PlainText
                                width: parent.width
                            }
                        }

                        Rectangle {
                            id: upcomingDot

                            anchors.right: parent.right
                            anchors.rightMargin: Theme.space1
                            anchors.verticalCenter: parent.verticalCenter
                            color: upcomingRow.kind === "fasting" ? Theme.goldControl : Theme.primary
                            height: Theme.space1 + Theme.spaceHalf
                            radius: height / 2
                            width: height
                        }
                    }
                }
            }
        }
    }
}
