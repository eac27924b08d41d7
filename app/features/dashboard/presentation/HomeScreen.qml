import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The home tab ("/home"): one scrolling dashboard. The header, the update banner, the context
// strip and the travel card come first at full width; then the prayer and reading cards (the
// middle list) and the reading, history and verse cards (the bottom list), one after the other
// in one column, or side by side from 900 pixels on (the row "home-two-column"). A device standing
// half-folded shows the mosque board instead. `history` (the query key) opens that history event.
Rectangle {
    id: screen

    // The value of the query key "history", or undefined.
    property var history
    readonly property real padding: 16

    color: Theme.canvas
    objectName: "HomeScreen"

    HomeScreenModel {
        id: vm

        availableWidth: flick.width
    }

    HistoryDeepLink {
        historyId: typeof screen.history === "string" ? screen.history : ""
        view: screen
    }

    TabletopSwitch {
        anchors.fill: parent
        routePath: "/home"

        tabletop: Component {
            MosqueBoard {
            }
        }

        Flickable {
            id: flick

            objectName: "home-flick"
            anchors.fill: parent
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: page.implicitHeight + 8 + 24
            contentWidth: width

            ScrollBar.vertical: ScrollBar {
            }

            Column {
                id: page

                spacing: Theme.space4
                width: Math.min(vm.contentWidth, flick.width) - 2 * screen.padding
                x: vm.sideMargin + screen.padding
                y: 8

                // Top list: header, update banner, context strip, travel card.
                Item {
                    id: header

                    objectName: "home-header"
                    height: Math.max(titles.implicitHeight, buttons.height)
                    width: parent.width

                    Column {
                        id: titles

                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        anchors.right: buttons.left
                        anchors.rightMargin: Theme.space2
                        spacing: Theme.spaceHalf

                        Kicker {
                            objectName: "home-hijri"
                            text: vm.hijriKicker
                            width: parent.width
                        }

                        Text {
                            objectName: "home-greeting"
                            color: Theme.text
                            elide: Text.ElideRight
                            font: Theme.scriptFont(Theme.headlineMedium, text)
                            horizontalAlignment: Text.AlignLeft
                            // Beside the three buttons of a narrow window the greeting takes two lines.
                            maximumLineCount: 2
                            text: vm.greeting
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap

                            Accessible.role: Accessible.Heading
                        }
                    }

                    Row {
                        id: buttons

                        anchors.bottom: parent.bottom
                        anchors.right: parent.right
                        anchors.rightMargin: -Theme.space2

                        HomeIconCircle {
                            objectName: "home-favorites"
                            iconName: "favorite_border"
                            label: L10n.t("favorites")

                            onClicked: AppRouter.push("/favorites")
                        }

                        HomeIconCircle {
                            objectName: "home-mosque-mode"
                            iconColor: vm.mosqueMode ? Theme.goldText : Theme.muted
                            iconName: vm.mosqueMode ? "do_not_disturb_on" : "do_not_disturb_off"
                            label: L10n.t("mosqueMode")
                            ringColor: vm.mosqueMode ? Theme.goldControl : Theme.outline
                            toggled: vm.mosqueMode

                            onClicked: vm.toggleMosqueMode()
                        }

                        HomeIconCircle {
                            objectName: "home-notifications"
                            iconName: "notifications_none"
                            label: L10n.t("notifications")

                            onClicked: AppRouter.push("/notifications")
                        }
                    }
                }

                UpdateBanner {
                    width: parent.width
                }

                AdaptiveContextStrip {
                    iconName: vm.stripIcon
                    label: vm.stripText
                    remindKind: vm.stripRemindKind
                    route: vm.stripRoute
                    width: parent.width
                }

                TravelCard {
                    width: parent.width

                    onSwitched: message => RootMessenger.show(message, 3000)
                }

                // Middle and bottom lists: one after the other, or two columns aligned at the top.
                Grid {
                    id: lists

                    readonly property real columnWidth: vm.twoColumns ? (width - columnSpacing) / 2 : width

                    objectName: vm.twoColumns ? "home-two-column" : "home-one-column"
                    columnSpacing: Theme.space5
                    columns: vm.twoColumns ? 2 : 1
                    rowSpacing: Theme.space4
                    width: parent.width

                    Column {
                        id: middle

                        objectName: "home-middle"
                        spacing: Theme.space4
                        width: lists.columnWidth

                        NextPrayerCard {
                            width: parent.width
                        }

                        DhikrReminderCard {
                            width: parent.width
                        }

                        PrayerStatusStrip {
                            objectName: "home-status-strip"
                            width: parent.width
                        }

                        StreakBadge {
                        }

                        KhatamTile {
                            width: parent.width
                        }

                        // Asks only about passed prayers, so never without today's times.
                        MissedPrayerPrompt {
                            width: parent.width
                        }
                    }

                    Column {
                        id: bottom

                        objectName: "home-bottom"
                        spacing: Theme.space4
                        width: lists.columnWidth

                        ContinueReadingTile {
                            juz: vm.lastReadJuz
                            route: vm.lastReadRoute
                            title: vm.lastReadTitle
                            visible: vm.hasLastRead
                            when: vm.lastReadWhen
                            width: parent.width
                        }

                        // Built only while the setting is on: with it off the news is not even fetched.
                        Loader {
                            id: homeNews

                            active: AppSettings.showNewsOnHome
                            visible: homeNews.item !== null && (homeNews.item as HomeNewsCard).shown
                            width: parent.width

                            sourceComponent: HomeNewsCard {
                            }
                        }

                        OnThisDayCard {
                            width: parent.width
                        }

                        DailyVerseCard {
                            home: vm
                            visible: vm.verseState === "ready"
                            width: parent.width
                        }

                        Item {
                            objectName: "verse-loading"
                            height: Theme.floatingButtonClearance
                            visible: vm.verseState === "loading"
                            width: parent.width

                            BusyIndicator {
                                anchors.centerIn: parent
                                running: parent.visible
                            }
                        }

                        Text {
                            objectName: "verse-error"
                            color: Theme.muted
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignLeft
                            text: vm.verseError
                            textFormat: Text.PlainText
                            visible: vm.verseState === "error"
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
