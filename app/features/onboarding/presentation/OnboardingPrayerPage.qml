pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The prayer page: the calculation methods, the one usual where the user is first with a badge,
// then the Asr rule. A tap stores the choice, and later entries keep it.
OnboardingStepScaffold {
    id: page

    required property OnboardingScreenModel vm

    body: L10n.t("obPrayerBody")
    title: L10n.t("obPrayerTitle")

    Kicker {
        text: L10n.t("calcMethod")
        width: parent.width
    }

    Item {
        height: Theme.space2
        width: 1
    }

    Repeater {
        model: page.vm.methods

        OnboardingChoice {
            id: choice

            required property var method

            badge: choice.method.recommended ? L10n.t("obRecommended") : ""
            description: choice.method.description
            label: choice.method.label
            objectName: "ob-method-" + choice.method.name
            selected: AppSettings.calcMethod === choice.method.name
            width: parent.width

            onClicked: page.vm.chooseCalcMethod(choice.method.name)
        }
    }

    Item {
        height: Theme.space4
        width: 1
    }

    Kicker {
        text: L10n.t("asrMethod")
        width: parent.width
    }

    Item {
        height: Theme.space2
        width: 1
    }

    OnboardingChoice {
        label: L10n.t("asrStandard")
        objectName: "ob-asr-standard"
        selected: AppSettings.asrMethod === "standard"
        width: parent.width

        onClicked: page.vm.chooseAsrMethod("standard")
    }

    OnboardingChoice {
        label: L10n.t("asrHanafi")
        objectName: "ob-asr-hanafi"
        selected: AppSettings.asrMethod === "hanafi"
        width: parent.width

        onClicked: page.vm.chooseAsrMethod("hanafi")
    }
}
