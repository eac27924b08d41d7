import QtQuick
import Tavrel

// The choosers of the calculation method, the Asr rule and the Imsak offset: each opens the settings
// option sheet over `context` with the current value marked (the defaults while the settings load)
// and stores a pick in the settings.
QtObject {
    id: pickers

    function pickCalcMethod(context: Item): var {
        return OptionSheet.showSettingsOptionSheet(context, {
                "current": AppSettings.calcMethod,
                "options": PrayerChoices.calcMethods(),
                "labelFor": option => PrayerChoices.calcMethodLabel(option),
                "descFor": option => PrayerChoices.calcMethodDescription(option),
                "title": L10n.t("calcMethod")
            }).then(choice => {
                if (choice !== undefined)
                    AppSettings.calcMethod = choice;
            });
    }

    function pickAsrMethod(context: Item): var {
        return OptionSheet.showSettingsOptionSheet(context, {
                "current": AppSettings.asrMethod,
                "options": PrayerChoices.asrMethods(),
                "labelFor": option => PrayerChoices.asrMethodLabel(option),
                "descFor": option => PrayerChoices.asrMethodDescription(option),
                "title": L10n.t("asrMethod")
            }).then(choice => {
                if (choice !== undefined)
                    AppSettings.asrMethod = choice;
            });
    }

    function pickImsakOffset(context: Item): var {
        return OptionSheet.showSettingsOptionSheet(context, {
                "current": PrayerChoices.imsakOffset,
                "options": PrayerChoices.imsakOffsets(),
                "labelFor": option => PrayerChoices.imsakOffsetLabel(option),
                "descFor": option => PrayerChoices.imsakOffsetDescription(option),
                "title": L10n.t("imsakOffset")
            }).then(choice => {
                if (choice !== undefined)
                    PrayerChoices.imsakOffset = choice;
            });
    }
}
