import QtQuick
import QtTest
import Tavrel

Item {
    id: root

    height: 200
    width: 400

    CitationTarget {
        id: first

        height: 50
        textFunction: () => "first"
        width: 100
    }

    CitationTarget {
        id: second

        height: 50
        textFunction: () => "second"
        width: 100
        x: 100
    }

    TestCase {
        name: "CitationTarget"
        when: windowShown

        function test_pointerMovesFromOneTargetToAnother() {
            mouseMove(root, 50, 25);
            tryVerify(() => first.hovered);
            mouseMove(root, 150, 25);
            tryVerify(() => second.hovered);
            verify(!first.hovered);
            mouseMove(root, 300, 150);
            tryVerify(() => !second.hovered);
        }
    }
}
