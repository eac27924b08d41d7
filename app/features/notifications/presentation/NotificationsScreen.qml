pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Every alert of the program: each prayer's adhan alert (sound and time), the mosque-mode note,
// switching adhan alerts on and testing them, the entry to the custom reminders. Without a place
// only a prompt stands where the adhan part would be.
ScreenBase {
    id: root

    // Opens the sheet of one prayer and stores what it answers.
    function _editPref(prayer: string): void {
        const current = vm.sheetFor(prayer);
        Sheets.open(root, "qrc:/Tavrel/features/notifications/presentation/PrefSheet.qml", {
                "title": current.title,
                "timeText": current.time,
                "screenModel": vm,
                "_sound": current.sound,
                "_offset": current.offset
            }).then(result => {
                if (result === undefined || result === null)
                    return;
                vm.savePref(prayer, result.sound, result.offset);
            });
    }

    title: L10n.t("notifications")

    NotificationsScreenModel {
        id: vm

        onMessage: (text, durationMs) => RootMessenger.show(text, durationMs)
    }

    component SectionLabel: Text {
        color: Theme.muted
        font: Theme.scriptFont(Theme.kicker, text)
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }

    component Hint: Text {
        color: Theme.muted
        font: Theme.bodySmall.font
        horizontalAlignment: Text.AlignLeft
        lineHeight: Theme.bodySmall.lineHeight
        textFormat: Text.PlainText
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }

    component ActionButton: Button {
        id: action

        property string iconName
        property bool filled: false

        font: Theme.buttonLabel.font

        background: Rectangle {
            border.color: action.visualFocus ? Theme.focusRing : action.filled ? "transparent" : Theme.controlBorder
            border.width: action.visualFocus ? 2 : 1
            color: action.filled ? Theme.filledButtonBackground : "transparent"
            radius: height / 2
        }
        contentItem: Row {
            spacing: Theme.space2

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: action.filled ? Theme.filledButtonForeground : Theme.accent
                name: action.iconName
                size: 18
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: action.filled ? Theme.filledButtonForeground : Theme.text
                font: action.font
                text: action.text
                textFormat: Text.PlainText
            }
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: content.implicitHeight + 48

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: content

            spacing: Theme.space4
            width: flick.width - 40
            x: 20
            y: 20

            // No place: the adhan part (rows, buttons, custom reminders) is absent.
            Column {
                objectName: "notif-no-place"
                spacing: Theme.space3
                visible: !vm.hasPlace
                width: parent.width

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.muted
                    name: "notifications_off"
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
            }

            Column {
                objectName: "notif-adhan-part"
                spacing: Theme.space4
                visible: vm.hasPlace
                width: parent.width

                SectionLabel {
                    text: L10n.t("notifPerPrayerHeader")
                }

                Hint {
                    text: L10n.t("notifPerPrayerHint")
                }

                // Mosque mode can only be switched off here.
                Rectangle {
                    color: Theme.highlight
                    height: mosqueRow.implicitHeight + 24
                    radius: Theme.cardRadius
                    visible: vm.mosqueMode
                    width: parent.width

                    Row {
                        id: mosqueRow

                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space3
                        width: parent.width - 28
                        x: 14

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.accent
                            name: "volume_off"
                            size: Theme.iconSize
                        }

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.text
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignLeft
                            text: L10n.t("notifMosqueModeOnNote")
                            textFormat: Text.PlainText
                            width: parent.width - Theme.iconSize - mosqueSwitch.width - 2 * parent.spacing
                            wrapMode: Text.Wrap
                        }

                        ToggleSwitch {
                            id: mosqueSwitch

                            objectName: "notif-mosque-mode"
                            anchors.verticalCenter: parent.verticalCenter
                            checked: vm.mosqueMode
                            Accessible.name: L10n.t("notifMosqueModeOnNote")

                            onToggled: vm.setMosqueMode(mosqueSwitch.checked)
                        }
                    }
                }

                // The five prayers.
                Rectangle {
                    border.color: Theme.border
                    color: Theme.cardSurface
                    height: prayerRows.implicitHeight
                    radius: Theme.cardRadius
                    width: parent.width

                    Column {
                        id: prayerRows

                        width: parent.width

                        Repeater {
                            model: vm.rows

                            delegate: ItemDelegate {
                                id: prayerRow

                                required property int index
                                required property string key
                                required property string name
                                required property string soundIcon
                                required property string summary
                                required property string time

                                objectName: "notif-prayer-" + prayerRow.key
                                bottomPadding: Theme.space3
                                leftPadding: Theme.space4
                                rightPadding: Theme.space4
                                topPadding: Theme.space3
                                width: parent.width
                                Accessible.description: prayerRow.summary
                                Accessible.name: prayerRow.name

                                background: Rectangle {
                                    border.color: Theme.focusRing
                                    border.width: prayerRow.visualFocus ? 2 : 0
                                    color: prayerRow.hovered ? Theme.highlight : "transparent"
                                    radius: Theme.cardRadius

                                    Rectangle {
                                        anchors.bottom: parent.bottom
                                        color: Theme.border
                                        height: 1
                                        visible: prayerRow.index < 4
                                        width: parent.width
                                    }
                                }
                                contentItem: Row {
                                    spacing: Theme.space4

                                    Icon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        color: Theme.accent
                                        name: prayerRow.soundIcon
                                        size: Theme.iconSize
                                    }

                                    Column {
                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: Theme.spaceHalf
                                        width: parent.width - 2 * Theme.iconSize - 2 * parent.spacing

                                        Row {
                                            spacing: Theme.space2
                                            width: parent.width

                                            Text {
                                                color: Theme.text
                                                elide: Text.ElideRight
                                                font: Theme.titleMedium.font
                                                horizontalAlignment: Text.AlignLeft
                                                text: prayerRow.name
                                                textFormat: Text.PlainText
                                                width: parent.width - parent.children[1].width - parent.spacing
                                            }

                                            Text {
                                                color: Theme.text
                                                font: Theme.monoFont(Theme.bodyLarge.font.pixelSize, Font.Medium, 0)
                                                text: prayerRow.time
                                                textFormat: Text.PlainText
                                            }
                                        }

                                        Text {
                                            color: Theme.muted
                                            elide: Text.ElideRight
                                            font: Theme.bodySmall.font
                                            horizontalAlignment: Text.AlignLeft
                                            text: prayerRow.summary
                                            textFormat: Text.PlainText
                                            width: parent.width
                                        }
                                    }

                                    Icon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        color: Theme.muted
                                        name: "chevron_right"
                                        size: Theme.iconSize
                                    }
                                }

                                onClicked: root._editPref(prayerRow.key)
                            }
                        }
                    }
                }

                Flow {
                    spacing: Theme.space2
                    width: parent.width

                    ActionButton {
                        objectName: "notif-enable"
                        filled: true
                        iconName: "notifications_active"
                        text: L10n.t("enableAdhanReminders")

                        onClicked: vm.enableAdhanReminders()
                    }

                    ActionButton {
                        objectName: "notif-test"
                        iconName: "volume_up"
                        text: L10n.t("testAdhan")

                        onClicked: vm.testAdhan()
                    }
                }

                Row {
                    spacing: Theme.space2
                    width: parent.width

                    Icon {
                        color: Theme.muted
                        name: "info_outline"
                        size: 18
                    }

                    Hint {
                        text: L10n.t("notifSilentComputerHint")
                        width: parent.width - 18 - parent.spacing
                    }
                }

                PowerManagerNote {
                }

                SectionLabel {
                    text: L10n.t("customRemindersTitle")
                }

                ItemDelegate {
                    id: customEntry

                    objectName: "notif-custom"
                    bottomPadding: Theme.space3
                    leftPadding: Theme.space4
                    rightPadding: Theme.space4
                    topPadding: Theme.space3
                    width: parent.width
                    Accessible.name: L10n.t("customRemindersTitle")

                    background: Rectangle {
                        border.color: customEntry.visualFocus ? Theme.focusRing : Theme.border
                        border.width: customEntry.visualFocus ? 2 : 1
                        color: customEntry.hovered ? Theme.highlight : Theme.cardSurface
                        radius: Theme.cardRadius
                    }
                    contentItem: Row {
                        spacing: Theme.space4

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.accent
                            name: "alarm"
                            size: Theme.iconSize
                        }

                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.spaceHalf
                            width: parent.width - 2 * Theme.iconSize - 2 * parent.spacing

                            Text {
                                color: Theme.text
                                font: Theme.titleMedium.font
                                horizontalAlignment: Text.AlignLeft
                                text: L10n.t("customRemindersTitle")
                                textFormat: Text.PlainText
                                width: parent.width
                                wrapMode: Text.Wrap
                            }

                            Text {
                                color: Theme.muted
                                font: Theme.bodySmall.font
                                horizontalAlignment: Text.AlignLeft
                                objectName: "notif-custom-summary"
                                text: vm.customSummary
                                textFormat: Text.PlainText
                                width: parent.width
                                wrapMode: Text.Wrap
                            }
                        }

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.muted
                            name: "chevron_right"
                            size: Theme.iconSize
                        }
                    }

                    onClicked: AppRouter.push("/notifications/custom")
                }
            }

            // Always, also without a place.
            SectionLabel {
                objectName: "daily-title"
                text: L10n.t("dailyRemindersTitle")
            }

            Hint {
                text: L10n.t("dailyRemindersHint")
            }

            DailyRemindersSection {
            }

            RamadanRemindersSection {
            }

            NewsNotificationsSection {
            }
        }
    }
}
