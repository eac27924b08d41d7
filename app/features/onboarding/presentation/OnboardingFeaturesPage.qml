import QtQuick
import Tavrel

// The features page: news on Home, the daily Qur'an goal (with its streak) and recite-along.
OnboardingStepScaffold {
    id: page

    required property OnboardingScreenModel vm

    body: L10n.t("obFeaturesBody")
    title: L10n.t("obFeaturesTitle")

    OnboardingFeatureSwitch {
        description: L10n.t("obNewsDesc")
        objectName: "ob-feature-news"
        title: L10n.t("showNewsOnHome")
        value: AppSettings.showNewsOnHome
        width: parent.width

        onToggled: on => page.vm.setNewsOnHome(on)
    }

    OnboardingFeatureSwitch {
        description: L10n.t("obGoalDesc")
        objectName: "ob-feature-goal"
        title: L10n.t("obGoal")
        value: AppSettings.quranGoalEnabled
        width: parent.width

        onToggled: on => page.vm.setGoal(on)
    }

    OnboardingFeatureSwitch {
        description: L10n.t("obReciteAlongDesc")
        objectName: "ob-feature-recite"
        title: L10n.t("obReciteAlong")
        value: AppSettings.quranReciteAlongEnabled
        width: parent.width

        onToggled: on => page.vm.setReciteAlong(on)
    }
}
