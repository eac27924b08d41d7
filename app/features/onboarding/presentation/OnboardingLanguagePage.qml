pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The language page: English, Bahasa Indonesia and Arabic, each named in its own language. A tap
// sets the interface language at once (Arabic turns the setup right to left).
OnboardingStepScaffold {
    id: page

    required property OnboardingScreenModel vm

    body: L10n.t("obWelcomeBody")
    title: L10n.t("obWelcomeTitle")

    Repeater {
        model: [{
                "code": "en",
                "label": "English"
            }, {
                "code": "id",
                "label": "Bahasa Indonesia"
            }, {
                "code": "ar",
                "label": "العربية"
            }]

        OnboardingChoice {
            required property var modelData

            objectName: "ob-lang-" + modelData.code
            label: modelData.label
            selected: page.vm.effectiveLanguage === modelData.code
            width: parent.width

            onClicked: page.vm.chooseLanguage(modelData.code)
        }
    }
}
