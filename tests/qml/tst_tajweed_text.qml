import QtQuick
import QtTest
import Tavrel

Item {
    id: root

    height: 600
    width: 800

    TajweedText {
        id: verse

        dark: true
        language: "en"
        markup: "<tajweed class=ghunnah>إِنَّ</tajweed> ٱللَّهَ <tajweed class=Madda_Necesssary>غَفُورٌ</tajweed> رَّحِيمٌ<span class=end>٥</span>"
        opensSheet: false
        width: 700
    }

    SignalSpy {
        id: taps

        signalName: "ruleTapped"
        target: verse
    }

    TestCase {
        name: "TajweedText"
        when: windowShown

        function init() {
            verse.opensSheet = false;
            verse.paper = false;
            verse.dark = true;
            verse.markup = "<tajweed class=ghunnah>إِنَّ</tajweed> ٱللَّهَ <tajweed class=Madda_Necesssary>غَفُورٌ</tajweed> رَّحِيمٌ<span class=end>٥</span>";
            taps.clear();
        }

        function accessibleElements() {
            const out = [];
            for (let i = 0; i < verse.children.length; ++i) {
                const c = verse.children[i];
                if (c.label !== undefined && c.span !== undefined)
                    out.push(c);
            }
            return out;
        }

        // One screen-reader element per rule group, "<letters>, <rule>", placed over the group.
        function test_accessibleElements() {
            compare(verse.ruleSpanCount, 2);
            tryCompare(accessibleElements(), "length", 2);
            const labels = accessibleElements().map(e => e.label).sort();
            compare(labels, ["إِنَّ, Ghunnah", "غَفُورٌ, madda_necesssary"].sort());
            compare(verse.ruleSpanLabel(0), "إِنَّ, Ghunnah");
        }

        function test_ink() {
            compare(verse.ink, Qt.rgba(1, 1, 1, 1));
            verse.dark = false;
            compare(verse.ink, Qt.rgba(0, 0, 0, 1));
            verse.dark = true;
            verse.paper = true;
            compare(String(verse.ink), "#1a1611");
        }

        // A click on a group reports its lower-cased class; the first word is on the right.
        function test_click() {
            const p = verse.ruleSpanCenter(0);
            verify(p.x > verse.width / 2);
            compare(verse.ruleClassAt(p.x, p.y), "ghunnah");
            mouseClick(verse, p.x, p.y);
            compare(taps.count, 1);
            compare(taps.signalArguments[0][0], "ghunnah");
            const q = verse.ruleSpanCenter(1);
            mouseClick(verse, q.x, q.y);
            compare(taps.signalArguments[1][0], "madda_necesssary");
            mouseClick(verse, 2, 2);
            compare(taps.count, 2);
        }

        // A press on a group whose verse is replaced before the release does nothing.
        function test_replacedBeforeRelease() {
            const p = verse.ruleSpanCenter(0);
            mousePress(verse, p.x, p.y);
            verse.markup = "<tajweed class=ghunnah>إِنَّ</tajweed> ٱللَّهَ";
            mouseRelease(verse, p.x, p.y);
            compare(taps.count, 0);
        }

        // Markup is never read as rich text: tags of any other form stay in the text.
        function test_literalMarkup() {
            verse.markup = "<img src=x><b>bold</b>";
            compare(verse.ruleSpanCount, 0);
            verify(verse.implicitHeight > 0);
            verse.markup = "";
            compare(verse.implicitHeight, 0);
        }

        // A click opens the rule's sheet: name, class label, explanation, vowelled name.
        function test_sheet_data() {
            return [{
                    "tag": "known",
                    "span": 0,
                    "name": "Ghunnah",
                    "kicker": "GHUNNAH",
                    "arabic": true
                }, {
                    "tag": "unknown",
                    "span": 1,
                    "name": "madda_necesssary",
                    "kicker": "MADDA NECESSSARY",
                    "arabic": false
                }];
        }
        function test_sheet(data) {
            verse.opensSheet = true;
            const p = verse.ruleSpanCenter(data.span);
            mouseClick(verse, p.x, p.y);
            const win = root.Window.window.contentItem;
            tryVerify(() => findChild(win, "ruleName") !== null);
            compare(findChild(win, "ruleName").text, data.name);
            compare(findChild(win, "ruleKicker").text, data.kicker);
            compare(findChild(win, "ruleArabic").visible, data.arabic);
            if (!data.arabic)
                compare(findChild(win, "ruleDescription").text, "Unknown tajweed rule: madda_necesssary.");
            compare(findChild(win, "ruleDot").color, TajweedRules.colorFor(data.tag === "known" ? "ghunnah" : "madda_necessary", true));
            wait(300);
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(win, "ruleName") === null);
        }
    }
}
