import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The prayer tab. Today: the day's times with the timetable, calendar export and setup, the
// mosque-mode switch, the way to the tracker and today's five prayers, each cycled by a tap. Then
// the guide's four tabs of topics, which the search field filters. A query in the route (a
// notification's "log" and "day") changes nothing here.
ScreenBase {
    id: root

    // 0 today, 1 essentials, 2 companion, 3 sunnah, 4 special; kept while the screen lives.
    property int tab: 0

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

    // One guide tab: its topics, or the notice when the search leaves none.
    component TopicsPage: Item {
        id: page

        required property LiveListModel topics

        ListView {
            anchors.fill: parent
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: Theme.space6
            clip: true
            model: page.topics
            spacing: Theme.space2
            topMargin: Theme.space2
            visible: count > 0

            ScrollBar.vertical: ScrollBar {
            }

            delegate: ShalatLinkRow {
                required property string topicId
                required property string topicTitle
                required property string topicSubtitle

                objectName: "shalat-topic-" + topicId
                subtitle: topicSubtitle
                title: topicTitle
                width: ListView.view.width - 2 * Theme.space4
                x: Theme.space4

                onClicked: AppRouter.push("/shalat/" + topicId)
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.space3
            visible: page.topics.count === 0
            width: parent.width - 2 * Theme.space6

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.muted
                name: "search_off"
                size: Theme.space12
            }

            Text {
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("noResults")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }

    Column {
        id: top

        spacing: Theme.space2
        topPadding: Theme.space1
        width: parent.width

        PremiumSearchField {
            objectName: "shalat-search"
            hint: L10n.t("search") + " · " + L10n.t("shalatTitle")
            width: parent.width - 2 * Theme.space4
            x: Theme.space4

            onTextChanged: vm.query = text
        }

        PremiumSegmented {
            objectName: "shalat-tabs"
            options: [{
                    "value": 0,
                    "label": L10n.t("shalatTabToday")
                }, {
                    "value": 1,
                    "label": L10n.t("shalatTabEssentials")
                }, {
                    "value": 2,
                    "label": L10n.t("shalatTabCompanion")
                }, {
                    "value": 3,
                    "label": L10n.t("shalatTabSunnah")
                }, {
                    "value": 4,
                    "label": L10n.t("shalatTabSpecial")
                }]
            value: root.tab
            width: parent.width - 2 * Theme.space4
            x: Theme.space4

            onSelected: value => root.tab = value
        }
    }

    Item {
        id: pages

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: top.bottom
        anchors.topMargin: Theme.space2

        Flickable {
            id: todayPage

            objectName: "shalat-today"
            visible: root.tab === 0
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

        TopicsPage {
            anchors.fill: parent
            objectName: "shalat-essentials"
            topics: vm.essentials
            visible: root.tab === 1
        }

        TopicsPage {
            anchors.fill: parent
            objectName: "shalat-companion"
            topics: vm.companion
            visible: root.tab === 2
        }

        TopicsPage {
            anchors.fill: parent
            objectName: "shalat-sunnah"
            topics: vm.sunnah
            visible: root.tab === 3
        }

        TopicsPage {
            anchors.fill: parent
            objectName: "shalat-special"
            topics: vm.special
            visible: root.tab === 4
        }
    }
}
