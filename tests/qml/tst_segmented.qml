import QtQuick
import QtTest
import Tavrel

Item {
    id: root

    height: 200
    width: 400

    PremiumSegmented {
        id: seg

        property var reported: []

        options: [{
                "value": "a",
                "label": "Alpha"
            }, {
                "value": "b",
                "label": "Beta"
            }, {
                "value": "c",
                "label": "Gamma"
            }]
        value: "b"
        width: 310

        onSelected: v => reported.push(v)
    }

    TestCase {
        name: "PremiumSegmented"
        when: windowShown

        function highlight() {
            return seg.children[0];
        }

        function init() {
            seg.reported = [];
            seg.value = "b";
            seg.LayoutMirroring.enabled = false;
            seg.LayoutMirroring.childrenInherit = false;
        }

        function test_highlightFollowsFormula_data() {
            return [{
                    "tag": "first",
                    "value": "a",
                    "index": 0,
                    "x": 5
                }, {
                    "tag": "second",
                    "value": "b",
                    "index": 1,
                    "x": 105
                }, {
                    "tag": "third",
                    "value": "c",
                    "index": 2,
                    "x": 205
                }, {
                    "tag": "unknown value",
                    "value": "zzz",
                    "index": -1,
                    "x": 5
                }];
        }
        function test_highlightFollowsFormula(data) {
            seg.value = data.value;
            compare(seg.selectedIndex, data.index);
            compare(seg.segmentWidth, 100);  // (310 - 10) / 3
            tryCompare(highlight(), "x", data.x, 1000);
            compare(highlight().width, 100);
            compare(highlight().y, 5);
            compare(highlight().height, 40);
            compare(highlight().opacity, data.index < 0 ? 0 : 1);
        }

        function test_tapReportsValueEvenWhenSelected() {
            mouseClick(seg, 5 + 150, 25);  // the selected "b"
            compare(seg.reported, ["b"]);
            compare(seg.value, "b");  // keeps no selection of its own
            mouseClick(seg, 5 + 250, 25);
            compare(seg.reported, ["b", "c"]);
            compare(seg.value, "b");
        }

        function test_unknownValueShowsNoHighlightButTapsReport() {
            seg.value = "nope";
            compare(highlight().opacity, 0);
            mouseClick(seg, 5 + 50, 25);
            compare(seg.reported, ["a"]);
        }

        function test_rightToLeftMirrorsSegmentsAndHighlight() {
            seg.LayoutMirroring.enabled = true;
            seg.LayoutMirroring.childrenInherit = true;
            seg.value = "a";
            tryCompare(highlight(), "x", 310 - 5 - 100, 1000);
            mouseClick(seg, 310 - 5 - 50, 25);
            compare(seg.reported, ["a"]);
        }

        function test_heightIsFifty() {
            compare(seg.height, 50);
        }
    }
}
