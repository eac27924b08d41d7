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

    // A shown number, a text's digits ("2:255") and a time of day ("04:44") in the interface
    // language's digits (Arabic-Indic in Arabic). Never n.toString() or "" + n for a shown number.
    function number(n: real): string {
        return revision >= 0 ? LocalizationScope.number(n) : "";
    }

    function digits(text: string): string {
        return revision >= 0 ? LocalizationScope.digits(text) : text;
    }

    function clock(moment: date): string {
        return revision >= 0 ? LocalizationScope.clock(moment) : "";
    }

    // A surah standing alone as a title: its Arabic name in the Arabic interface, else the
    // transliterated one.
    function surahTitle(name: string, arabicName: string): string {
        return language === "ar" && arabicName !== "" ? arabicName : name;
    }

    function t(key: string): string {
        return revision >= 0 ? LocalizationScope.t(key) : key;
    }
}
