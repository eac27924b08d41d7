import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The settings tab: titled groups of rows over the settings, then the footer line. Every row binds
// to its own setting, so a change redraws only that row; rows that depend on a switch appear and
// disappear with it.
ScreenBase {
    id: screen

    objectName: "settings-screen"
    showBack: false
    title: L10n.t("settings")

    SettingsScreenModel {
        id: vm
    }

    LoginItemModel {
        id: login
    }

    PrayerPickers {
        id: pickers
    }

    LocationActions {
        id: locationActions
    }

    Component {
        id: themeSwatch

        Swatch {
            color: option === "system" ? Theme.swatchSystem : option === "light" ? Theme.swatchLight : Theme.swatchDark
        }
    }

    function pickLocale() {
        OptionSheet.showSettingsOptionSheet(screen, {
                "current": AppSettings.locale,
                "options": ["system", "en", "id", "ar"],
                "labelFor": code => vm.localeLabel(code),
                "descFor": code => vm.localeDesc(code),
                "title": L10n.t("language")
            }).then(choice => {
                if (choice !== undefined)
                    AppSettings.locale = choice;
            });
    }

    function pickTheme() {
        OptionSheet.showSettingsOptionSheet(screen, {
                "current": AppSettings.themeMode,
                "options": ["system", "light", "dark"],
                "labelFor": mode => vm.themeLabel(mode),
                "descFor": mode => L10n.t(mode === "system" ? "themeSystemDesc" : mode === "light" ? "themeLightDesc" : "themeDarkDesc"),
                "leading": themeSwatch,
                "title": L10n.t("theme")
            }).then(choice => {
                if (choice !== undefined)
                    AppSettings.themeMode = choice;
            });
    }

    function pickAdhanCard() {
        OptionSheet.showSettingsOptionSheet(screen, {
                "current": AppSettings.adhanCard,
                "options": ["off", "window", "fullScreen"],
                "labelFor": style => vm.adhanCardLabel(style),
                "descFor": style => vm.adhanCardDesc(style),
                "title": L10n.t("settingsAdhanCard")
            }).then(choice => {
                if (choice !== undefined)
                    AppSettings.adhanCard = choice;
            });
    }

    function pickGoal() {
        Sheets.open(screen, "qrc:/Tavrel/features/settings/presentation/GoalPickerSheet.qml", {
                "kind": AppSettings.quranGoalKind,
                "target": vm.goalTarget
            }).then(answer => {
                if (answer)
                    return vm.saveGoal(answer.kind, answer.target);
            });
    }

    function setPauseMedia(on: bool) {
        vm.setPauseMedia(on).then(granted => {
                if (!granted)
                    RootMessenger.show(L10n.t("settingsPauseMediaDenied"), 4000);
            });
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

            SettingsSection {
                title: L10n.t("settingsGeneral")

                SettingsRow {
                    objectName: "settings-language"
                    label: L10n.t("language")
                    value: vm.localeText
                    onClicked: screen.pickLocale()
                }
                SettingsRow {
                    objectName: "settings-theme"
                    label: L10n.t("theme")
                    value: vm.themeText
                    onClicked: screen.pickTheme()
                }
                SettingsSwitchRow {
                    objectName: "settings-highcontrast"
                    checked: AppSettings.highContrast
                    label: L10n.t("themeHighContrast")
                    onToggledTo: on => AppSettings.highContrast = on
                }
                SettingsRow {
                    objectName: "settings-accessibility"
                    label: L10n.t("accessibility")
                    value: L10n.t(ArabicStyles.uiTextScaleKey(AppSettings.uiTextScale))
                    onClicked: AppRouter.push("/settings/accessibility")
                }
                SettingsRow {
                    objectName: "settings-location"
                    label: L10n.t("location")
                    value: AppSettings.locationLabel ? AppSettings.locationLabel : L10n.t("useMyLocation")
                    onClicked: locationActions.choose()
                }
                SettingsRow {
                    objectName: "settings-setup"
                    label: L10n.t("runSetupAgain")
                    last: true
                    onClicked: AppRouter.go("/onboarding")
                }
            }

            SettingsSection {
                title: L10n.t("tabHome")

                SettingsSwitchRow {
                    objectName: "settings-news"
                    checked: AppSettings.showNewsOnHome
                    label: L10n.t("showNewsOnHome")
                    last: true
                    onToggledTo: on => AppSettings.showNewsOnHome = on
                }
            }

            SettingsSection {
                title: L10n.t("tabPrayer")

                SettingsRow {
                    objectName: "settings-calc"
                    label: L10n.t("calcMethod")
                    value: PrayerChoices.calcMethodText
                    onClicked: pickers.pickCalcMethod(screen)
                }
                SettingsRow {
                    objectName: "settings-asr"
                    label: L10n.t("asrMethod")
                    value: PrayerChoices.asrMethodText
                    onClicked: pickers.pickAsrMethod(screen)
                }
                SettingsRow {
                    objectName: "settings-imsak"
                    label: L10n.t("imsakOffset")
                    value: PrayerChoices.imsakOffsetText
                    onClicked: pickers.pickImsakOffset(screen)
                }
                SettingsRow {
                    objectName: "settings-notifications"
                    label: L10n.t("notifSettings")
                    last: true
                    value: L10n.t("notifications")
                    onClicked: AppRouter.push("/notifications")
                }
            }

            SettingsSection {
                title: L10n.t("settingsDesktop")

                SettingsSwitchRow {
                    objectName: "settings-login"
                    checked: login.enabled
                    label: L10n.t("settingsStartAtLogin")
                    subtitle: L10n.t("settingsStartAtLoginSub")
                    onToggledTo: on => login.setEnabled(on)
                }
                SettingsRow {
                    objectName: "settings-adhancard"
                    label: L10n.t("settingsAdhanCard")
                    value: vm.adhanCardText
                    onClicked: screen.pickAdhanCard()
                }
                SettingsSwitchRow {
                    objectName: "settings-pausemedia"
                    checked: AppSettings.pauseMediaAtAdhan
                    label: L10n.t("settingsPauseMedia")
                    subtitle: L10n.t("settingsPauseMediaSub")
                    onToggledTo: on => screen.setPauseMedia(on)
                }
                SettingsSwitchRow {
                    objectName: "settings-resumemedia"
                    checked: AppSettings.resumeMediaAfter
                    label: L10n.t("settingsResumeMedia")
                    visible: AppSettings.pauseMediaAtAdhan
                    onToggledTo: on => AppSettings.resumeMediaAfter = on
                }
                SettingsSwitchRow {
                    objectName: "settings-hotkey"
                    checked: AppSettings.globalShortcut
                    label: L10n.t("settingsHotkey")
                    last: true
                    subtitle: L10n.t("settingsHotkeySubWindows")
                    onToggledTo: on => AppSettings.globalShortcut = on
                }
            }

            SettingsSection {
                title: L10n.t("tabQuran")

                SettingsSwitchRow {
                    objectName: "settings-recitealong"
                    checked: AppSettings.quranReciteAlongEnabled
                    label: L10n.t("settingsReciteAlong")
                    subtitle: L10n.t("settingsReciteAlongHint")
                    onToggledTo: on => AppSettings.quranReciteAlongEnabled = on
                }
                SettingsSwitchRow {
                    objectName: "settings-goals"
                    checked: AppSettings.quranGoalEnabled
                    label: L10n.t("settingsReadingGoals")
                    subtitle: L10n.t("settingsReadingGoalsHint")
                    onToggledTo: on => AppSettings.quranGoalEnabled = on
                }
                SettingsRow {
                    objectName: "settings-goal"
                    label: L10n.t("goalTargetLabel")
                    value: vm.goalLabel
                    visible: AppSettings.quranGoalEnabled
                    onClicked: screen.pickGoal()
                }
                SettingsSwitchRow {
                    objectName: "settings-streak"
                    checked: AppSettings.quranStreakEnabled
                    label: L10n.t("settingsReadingStreak")
                    last: !AppSettings.quranStreakEnabled
                    subtitle: L10n.t("settingsReadingStreakHint")
                    onToggledTo: on => AppSettings.quranStreakEnabled = on
                }
                SettingsSwitchRow {
                    objectName: "settings-freeze"
                    checked: AppSettings.quranStreakAllowFreezeDay
                    label: L10n.t("settingsStreakFreezeDay")
                    last: true
                    subtitle: L10n.t("settingsStreakFreezeDayHint")
                    visible: AppSettings.quranStreakEnabled
                    onToggledTo: on => AppSettings.quranStreakAllowFreezeDay = on
                }
            }

            SettingsSection {
                title: L10n.t("storage")

                SettingsRow {
                    objectName: "settings-storage"
                    label: L10n.t("storage")
                    onClicked: AppRouter.push("/settings/storage")
                }
                SettingsRow {
                    objectName: "settings-backup"
                    label: L10n.t("backupTitle")
                    last: true
                    onClicked: AppRouter.push("/settings/backup")
                }
            }

            SettingsSection {
                title: L10n.t("about")

                SettingsRow {
                    objectName: "settings-sources"
                    label: L10n.t("sources")
                    onClicked: AppRouter.push("/settings/sources")
                }
                SettingsRow {
                    objectName: "settings-about"
                    label: L10n.t("about")
                    onClicked: AppRouter.push("/settings/about")
                }
                SettingsRow {
                    objectName: "settings-community"
                    label: L10n.t("helpCommunity")
                    value: "Telegram"
                    onClicked: vm.openCommunity()
                }
                SettingsRow {
                    objectName: "settings-support"
                    label: L10n.t("supportTavrel")
                    last: true
                    onClicked: AppRouter.push("/support")
                }
            }

            Text {
                objectName: "settings-footer"
                color: Theme.muted
                font: Theme.scriptFont(Theme.labelSmall, text)
                horizontalAlignment: Text.AlignHCenter
                text: vm.footer
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }
}
