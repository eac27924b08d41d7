import QtQuick
import QtTest
import Tavrel

// The per-ayah sheets: the share sheet's chips and rows, the repeat-loop picker's chips, the
// khatam celebration and the add-to-playlist entry.
Item {
    id: root

    property var answer: "none"
    property bool answered: false

    height: 700
    width: 1000

    function track(promise) {
        answer = "none";
        answered = false;
        promise.then(v => {
                root.answer = v;
                root.answered = true;
            });
    }

    RootMessageArea {
    }

    TestCase {
        name: "AyahSheets"
        when: windowShown

        function find(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function cleanup() {
            RootMessenger.dismiss();
            tryVerify(() => find("sheetHandle") === null && find("khatam-celebration-title") === null);
        }

        function payload(arabic, transliteration, translation) {
            return {
                "arabic": arabic,
                "transliteration": transliteration,
                "translation": translation,
                "reference": "Qur'an 2:255 (Al-Baqarah)",
                "source": "",
                "translationName": "Sahih International"
            };
        }

        // A part is offered only when present; with none included both rows are off.
        function test_shareChipsAndRows() {
            root.track(ShareAyah.showShareAyahPicker(root, payload("ٱللَّهُ", "", "Allah")));
            tryVerify(() => find("share-copy") !== null);
            wait(250);
            verify(find("share-include-arabic").visible);
            verify(!find("share-include-transliteration").visible);  // no transliteration, no chip
            verify(find("share-include-translation").visible);
            verify(find("share-copy").enabled);
            mouseClick(find("share-include-arabic"));
            verify(find("share-copy").enabled);
            mouseClick(find("share-include-translation"));
            verify(!find("share-copy").enabled);
            verify(!find("share-image").enabled);
            mouseClick(find("share-include-translation"));
            // Copy: the sheet closes, then "copied" shows.
            mouseClick(find("share-copy"));
            tryVerify(() => root.answered);
            tryCompare(RootMessenger, "text", L10n.t("copied"));
        }

        function test_blankPayloadHasNoRows() {
            root.track(ShareAyah.showShareAyahPicker(root, payload(" ", "", "\n")));
            tryVerify(() => find("share-copy") !== null);
            verify(!find("share-copy").enabled);
            verify(!find("share-image").enabled);
            keyClick(Qt.Key_Escape);
            tryVerify(() => root.answered);
        }

        function test_shareFormatsTheCopyText() {
            compare(ShareAyah.formatCopyText(payload("A", "", "T")), "A\n\nT\n\n— Qur'an 2:255 (Al-Baqarah) · Sahih International");
            compare(ShareAyah.formatCopyText(ShareAyah.filteredPayload(payload("A", "", "T"), true, true, false)), "A\n\n— Qur'an 2:255 (Al-Baqarah)");
        }

        // The stored choices are preselected; a tap moves the choice; Cancel answers nothing.
        function test_loopChips() {
            root.track(QuranSheets._showRepeatLoopPicker(root, 2, 255));
            tryVerify(() => find("loop-start") !== null);
            wait(250);
            compare(find("loopTitle").text, L10n.t("loopPickerTitle").replace("{ref}", Bidi.isolate("Al-Baqarah 2:255")));
            compare(find("loop-reps-" + AppSettings.quranAudioLoopReps).selected, true);
            compare(find("loop-gap-" + AppSettings.quranAudioLoopGapSec).selected, true);
            mouseClick(find("loop-reps-endless"));
            verify(find("loop-reps-endless").selected);
            verify(!find("loop-reps-" + AppSettings.quranAudioLoopReps).selected);
            mouseClick(find("loop-cancel"));
            tryVerify(() => root.answered);
        }

        function test_celebration_data() {
            return [{
                    "tag": "dismiss",
                    "close": "dismiss"
                }, {
                    "tag": "outside",
                    "close": "outside"
                }, {
                    "tag": "escape",
                    "close": "escape"
                }];
        }
        function test_celebration(data) {
            root.track(QuranSheets.showKhatamCelebration(root, 3));
            tryVerify(() => find("khatam-celebration-title") !== null);
            compare(find("khatam-celebration-number").text, L10n.t("khatamCompletedCycleNumber").replace("{n}", Bidi.isolate("3")));
            const confetti = find("confetti");
            tryVerify(() => confetti.running);  // started after the first frame
            if (data.close === "dismiss")
                mouseClick(find("khatam-celebration-dismiss"));
            else if (data.close === "outside")
                mouseClick(root, 5, 5);
            else
                keyClick(Qt.Key_Escape);
            tryVerify(() => root.answered);
        }

        function test_addToPlaylistWithNothing() {
            root.track(QuranSheets.showAddToPlaylistSheet(root, []));
            tryVerify(() => root.answered);
            compare(root.answer, false);
            verify(find("sheetHandle") === null);
        }
    }
}
