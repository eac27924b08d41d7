import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The prayer tab. Today: the day's times with the timetable, calendar export and setup, the
// mosque-mode switch, the way to the tracker and today's five prayers, each cycled by a tap. A
// query in the route (a notification's "log" and "day") changes nothing here.
ScreenBase {
    id: root

    title: L10n.t("shalatTitle")

    ShalatScreenModel {
        id: vm
    }

    PrayerSetupSheet {
        id: setupSheet
    }

    AddToCalendarSheet {
        id: calendarSheet
    }

    Flickable {
        id: todayPage

        objectName: "shalat-today"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: today.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: today

            spacing: Theme.space4
            width: todayPage.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space2

            TodayTimesCard {
                vm: vm
                width: parent.width

                onCalendarRequested: calendarSheet.open()
                onSetupRequested: setupSheet.showPrayerSetupSheet(root)
            }

            MosqueModeTile {
                objectName: "shalat-mosque"
                on: vm.mosqueMode
                width: parent.width

                onToggledTo: on => vm.setMosqueMode(on)
            }

            ShalatLinkRow {
                objectName: "shalat-tracker"
                iconName: "bar_chart"
                subtitle: L10n.t("prayerTrackerHelp")
                tinted: true
                title: L10n.t("prayerTracker")
                titleSize: Theme.titleMedium.font.pixelSize
                width: parent.width

                onClicked: AppRouter.push("/shalat/tracker")
            }

            TodayProgressCard {
                vm: vm
                visible: vm.progressReady
                width: parent.width
            }
        }
    }
}
