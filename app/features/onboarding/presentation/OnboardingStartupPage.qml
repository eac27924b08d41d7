import QtQuick
import Tavrel

// The start-at-login page: Yes turns start at login on and moves on (a refused write is logged by
// the gateway; the page moves on all the same); Not now moves on and changes nothing.
OnboardingStepScaffold {
    id: page

    required property OnboardingScreenModel vm

    body: L10n.t("obLoginBodyWindows")
    title: L10n.t("obLoginTitle")

    AppButton {
        objectName: "ob-login-yes"
        // A column lays its items out from the left: the anchor keeps this one at the start.
        anchors.left: parent.left
        iconName: "power_settings_new"
        text: L10n.t("obLoginYes")
        width: Math.min(implicitWidth, parent.width)

        onClicked: page.vm.startAtLogin()
    }

    Item {
        height: Theme.space2
        width: 1
    }

    AppButton {
        objectName: "ob-login-skip"
        anchors.left: parent.left
        kind: "text"
        text: L10n.t("obLoginSkip")
        width: Math.min(implicitWidth, parent.width)

        onClicked: page.vm.goNext()
    }
}
