import QtQuick
import Tavrel

// The choosers of the reading font and the line spacing, and the reading options sheet: each opens the settings option sheet over
// `context` with the current value marked (the defaults while the settings load), and writes the
// value picked, also when it is the current one; a sheet closed without a choice writes nothing.
// `chosen` reports each write (field and value).
QtObject {
    id: pickers

    readonly property var fonts: ["uthmani", "indoPak", "amiri"]
    readonly property var spacings: ["compact", "comfortable", "roomy"]

    signal chosen(string field, string value)

    function pickArabicFont(context: Item): var {
        return OptionSheet.showSettingsOptionSheet(context, {
                "current": AppSettings.arabicFont,
                "options": pickers.fonts,
                "labelFor": option => L10n.t(ArabicStyles.arabicFontKey(option)),
                "descFor": option => L10n.t(ArabicStyles.arabicFontDescriptionKey(option)),
                "title": L10n.t("arabicFont"),
                "closeLabel": L10n.t("closeSheet")
            }).then(choice => {
                if (choice === undefined)
                    return;
                AppSettings.arabicFont = choice;
                pickers.chosen("arabicFont", choice);
            });
    }

    function pickLineSpacing(context: Item): var {
        return OptionSheet.showSettingsOptionSheet(context, {
                "current": AppSettings.lineSpacing,
                "options": pickers.spacings,
                "labelFor": option => L10n.t(ArabicStyles.lineSpacingKey(option)),
                "descFor": option => L10n.t(ArabicStyles.lineSpacingDescriptionKey(option)),
                "title": L10n.t("lineSpacing"),
                "closeLabel": L10n.t("closeSheet")
            }).then(choice => {
                if (choice === undefined)
                    return;
                AppSettings.lineSpacing = choice;
                pickers.chosen("lineSpacing", choice);
            });
    }

    // Opens the reading options sheet over `context`; the promise answers once it has closed.
    function showReadingOptionsSheet(context: Item, showTextSize: bool, extras: var): var {
        return Sheets.open(context, "qrc:/Tavrel/shared_ui/ReadingOptionsSheet.qml", {
                "showTextSize": showTextSize,
                "extras": extras || []
            });
    }
}
