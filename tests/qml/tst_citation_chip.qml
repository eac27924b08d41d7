import QtQuick
import QtTest
import Tavrel

Item {
    id: root

    height: 200
    width: 400

    CitationChip {
        id: chip

        property var openedAt: []

        text: "Abu Dawud 2357"

        onOpened: location => openedAt.push(location)
    }

    CitationChip {
        id: plainChip

        text: "Hisnul Muslim"
        y: 40
    }

    CitationChip {
        id: actionChip

        property int taps: 0

        tapAction: () => taps++
        text: "Hisnul Muslim"
        y: 80
    }

    TestCase {
        name: "CitationChip"
        when: windowShown

        function test_resolvedChipOpensWithoutFragment() {
            compare(chip.route, "/hadith/hadith.abu-dawud?title=Abu+Dawud#2357");
            verify(chip.tappable);
            mouseClick(chip);
            compare(chip.openedAt, ["/hadith/hadith.abu-dawud?title=Abu+Dawud"]);
        }

        function test_unresolvedChipIsNotTappable() {
            compare(plainChip.route, "");
            verify(!plainChip.tappable);
        }

        function test_tapActionWins() {
            verify(actionChip.tappable);
            mouseClick(actionChip);
            compare(actionChip.taps, 1);
        }

        function test_textShownUpperCase() {
            compare(chip.children[1].text, "ABU DAWUD 2357");
        }
    }
}
