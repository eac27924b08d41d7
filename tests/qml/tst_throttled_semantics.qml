import QtQuick
import QtTest
import Tavrel

Item {
    id: root

    height: 200
    width: 400

    ThrottledSemantics {
        id: throttled

        label: "N 0°"
        minInterval: 200

        Text {
            text: throttled.label
        }
    }

    TestCase {
        name: "ThrottledSemantics"
        when: windowShown

        function test_firstChangeAfterQuietIntervalAtOnceLastAtEnd() {
            wait(300);  // the interval that starts with the view has ended
            throttled.label = "N 1°";
            compare(throttled.shownLabel, "N 1°");
            for (let i = 2; i <= 10; ++i)
                throttled.label = "N " + i + "°";
            compare(throttled.shownLabel, "N 1°");
            compare(throttled.Accessible.name, "N 1°");
            tryCompare(throttled, "shownLabel", "N 10°", 1000);
            compare(throttled.Accessible.name, "N 10°");
        }
    }
}
