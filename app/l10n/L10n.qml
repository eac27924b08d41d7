pragma Singleton
import QtQuick
import Tavrel

// Texts for screens: L10n.t("key"). Each lookup reads `revision`, so a binding that shows a text
// is evaluated again whenever the language changes.
QtObject {
    readonly property string language: LocalizationScope.language
    readonly property int revision: LocalizationScope.revision

    function ayahCount(n: int): string {
        return revision >= 0 ? LocalizationScope.ayahCount(n) : "";
    }

    // A moment by skeleton or pattern in the interface language (DateFormat.format without a
    // language formats in English (United States)).
    function date(moment: date, format: string): string {
        return revision >= 0 ? DateFormat.format(moment, format, language) : "";
    }

    // A calendar day from C++ (a QDate property) in the interface language; see DateFormat.
    function day(d: var, format: string): string {
        return revision >= 0 ? DateFormat.formatDay(d, format, language) : "";
    }

    function compassPoints(): list<string> {
        return revision >= 0 ? LocalizationScope.compassPoints() : [];
    }

    function t(key: string): string {
        return revision >= 0 ? LocalizationScope.t(key) : key;
    }
}
