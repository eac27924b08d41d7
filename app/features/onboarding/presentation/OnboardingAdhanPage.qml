pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The adhan page: a switch per prayer, the sound the switched-on prayers use, and the request to
// show notifications (then whether they may be shown).
OnboardingStepScaffold {
    id: page

    required property OnboardingScreenModel vm

    body: L10n.t("obAdhanBody")
    title: L10n.t("obAdhanTitle")

    Repeater {
        model: [{
                "name": "fajr",
                "label": L10n.t("fajr")
            }, {
                "name": "dhuhr",
                "label": L10n.t("dhuhr")
            }, {
                "name": "asr",
                "label": L10n.t("asr")
            }, {
                "name": "maghrib",
                "label": L10n.t("maghrib")
            }, {
                "name": "isha",
                "label": L10n.t("isha")
            }]

        OnboardingFeatureSwitch {
            required property var modelData

            objectName: "ob-prayer-" + modelData.name
            title: modelData.label
            value: page.vm.prayersOn[modelData.name] === true
            width: parent.width

            onToggled: on => page.vm.setPrayerOn(modelData.name, on)
        }
    }

    Item {
        height: Theme.space3
        width: 1
    }

    Kicker {
        text: L10n.t("obSound")
        width: parent.width
    }

    Item {
        height: Theme.space2
        width: 1
    }

    OnboardingChipRow {
        width: parent.width

        ChoiceChip {
            objectName: "ob-sound-adzan"
            selected: page.vm.adhanSound === "adzan"
            text: L10n.t("obSoundAdhan")

            onClicked: page.vm.chooseAdhanSound("adzan")
        }

        ChoiceChip {
            objectName: "ob-sound-defaultBeep"
            selected: page.vm.adhanSound === "defaultBeep"
            text: L10n.t("obSoundBeep")

            onClicked: page.vm.chooseAdhanSound("defaultBeep")
        }
    }

    Item {
        height: Theme.space5
        width: 1
    }

    AppButton {
        objectName: "ob-allow-notifications"
        anchors.left: parent.left
        iconName: "notifications_active"
        kind: "outlined"
        text: L10n.t("allowNotifications")
        visible: page.vm.notifGranted < 0
        width: Math.min(implicitWidth, parent.width)

        onClicked: page.vm.requestNotifications()
    }

    OnboardingNote {
        objectName: "ob-notifications-note"
        icon: page.vm.notifGranted === 1 ? "check_circle" : "notifications_off"
        text: page.vm.notifGranted === 1 ? L10n.t("obNotifOn") : L10n.t("obNotifOff")
        visible: page.vm.notifGranted >= 0
        width: parent.width
    }

    Item {
        height: Theme.space4
        visible: power.visible
        width: 1
    }

    PowerManagerNote {
        id: power
    }
}
