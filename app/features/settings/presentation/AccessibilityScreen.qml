import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Reading and display comfort: the reading options panel, bold text, reduced motion, high contrast
// (the same setting as the settings tab's switch) and the recitation speed. Each change is stored
// at once and the whole program follows it.
ScreenBase {
    id: screen

    objectName: "accessibility-screen"
    title: L10n.t("accessibility")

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

            spacing: Theme.space4
            width: flick.width - 32
            x: 16
            y: 8

            ReadingOptions {
                showPreview: true
                showTextSize: true
                width: parent.width
            }

            Rectangle {
                color: Theme.border
                height: 1
                width: parent.width
            }

            Column {
                width: parent.width

                SettingsSwitchRow {
                    objectName: "a11y-bold"
                    checked: AppSettings.boldBody
                    label: L10n.t("boldBody")
                    onToggledTo: on => AppSettings.boldBody = on
                }
                SettingsSwitchRow {
                    objectName: "a11y-motion"
                    checked: AppSettings.reduceMotion
                    label: L10n.t("reduceMotion")
                    onToggledTo: on => AppSettings.reduceMotion = on
                }
                SettingsSwitchRow {
                    objectName: "a11y-contrast"
                    checked: AppSettings.highContrast
                    label: L10n.t("themeHighContrast")
                    last: true
                    onToggledTo: on => AppSettings.highContrast = on
                }
            }

            Rectangle {
                color: Theme.border
                height: 1
                width: parent.width
            }

            Kicker {
                text: L10n.t("audioPlaybackRate").toUpperCase()
                width: parent.width
            }

            PlaybackSpeedSelector {
                width: parent.width
            }
        }
    }
}
