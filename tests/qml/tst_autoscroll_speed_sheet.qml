import QtQuick
import QtTest
import Tavrel

// The auto-scroll speed sheet: the presets select only their own pace, a pace beyond the slider
// puts the handle at the nearer end without changing the pace, Save answers the working pace and
// Cancel nothing.
Item {
    id: root

    property var answer: "none"
    property bool answered: false

    height: 700
    width: 600

    function open(pace) {
        answer = "none";
        answered = false;
        Sheets.open(root, "qrc:/Tavrel/features/quran/presentation/AutoScrollSpeedSheet.qml", {
                "pace": pace
            }).then(v => {
                root.answer = v;
                root.answered = true;
            });
    }

    TestCase {
        name: "AutoScrollSpeedSheet"
        when: windowShown

        function find(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function cleanup() {
            tryVerify(() => find("autoscroll-speed-sheet") === null);
        }

        function test_presetsAndSave() {
            root.open(41);
            tryVerify(() => find("autoscroll-preset-40") !== null);
            [25, 40, 60].forEach(v => verify(!find("autoscroll-preset-" + v).selected));
            find("autoscroll-preset-60").clicked();
            verify(find("autoscroll-preset-60").selected);
            compare(find("autoscroll-custom").text, "Custom · 60 ayāt/min");
            find("autoscroll-save").clicked();
            tryVerify(() => root.answered);
            compare(root.answer, 60);
        }

        function test_paceBeyondTheSlider_data() {
            return [{
                    "tag": "below",
                    "pace": 2,
                    "handle": 10
                }, {
                    "tag": "above",
                    "pace": 120,
                    "handle": 90
                }];
        }

        function test_paceBeyondTheSlider(data) {
            root.open(data.pace);
            tryVerify(() => find("autoscroll-slider") !== null);
            compare(find("autoscroll-slider").value, data.handle);
            compare(find("autoscroll-custom").text, "Custom · " + data.pace + " ayāt/min");
            find("autoscroll-cancel").clicked();
            tryVerify(() => root.answered);
            compare(root.answer, undefined);
        }
    }
}
