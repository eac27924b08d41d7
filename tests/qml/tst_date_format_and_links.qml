import QtQuick
import QtTest
import Tavrel

TestCase {
    function test_datesByPatternAndSkeleton() {
        const moment = new Date(2026, 11, 13, 4, 38);
        compare(DateFormat.format(moment, "EEEE · d MMM"), "Sunday · 13 Dec");
        compare(DateFormat.format(moment, "Hm"), "04:38");
        compare(DateFormat.format(moment, "yMMMM", "id"), "Desember 2026");
        // The test run reads English; L10n.date formats in the interface language.
        compare(L10n.language, "en");
        compare(L10n.date(moment, "MMMMEEEEd"), "Sunday, December 13");
    }

    function test_onlyWebLinksOpen() {
        ignoreWarning("[links] refused to open: file:///etc/passwd");
        verify(!OutsidePages.open("file:///etc/passwd"));
    }

    name: "DateFormatAndLinks"
}
