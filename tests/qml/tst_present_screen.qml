import QtQuick
import QtTest
import Tavrel

// The presentation screen as a person drives it: focus on show, keys handled or passed on,
// taps by halves, the blackout and the translation control.
Item {
    id: root

    property var passedOn: []

    height: 600
    width: 1000

    Keys.onPressed: event => root.passedOn.push(event.key)

    PresentScreen {
        id: screen

        anchors.fill: parent
        ayah: 282
        surah: 2
    }

    TestCase {
        function reference() {
            return findChild(screen, "present-ref").text;
        }

        name: "PresentScreen"
        when: windowShown

        function test_drivenByKeysAndTaps() {
            tryVerify(() => screen.activeFocus);
            tryVerify(() => reference().indexOf("2:282") >= 0, 5000);
            verify(findChild(screen, "present-arabic").text.length > 0);

            // Handled keys stay here; any other goes on (Ctrl+C reaches the copy command).
            keyClick(Qt.Key_Up);
            tryVerify(() => reference().indexOf("2:281") >= 0);
            keyClick(Qt.Key_C, Qt.ControlModifier);
            verify(root.passedOn.indexOf(Qt.Key_C) >= 0);
            verify(root.passedOn.indexOf(Qt.Key_Up) < 0);

            // The left half goes forward, the right half back.
            mouseClick(screen, 100, 300);
            tryVerify(() => reference().indexOf("2:282") >= 0);
            mouseClick(screen, 900, 300);
            tryVerify(() => reference().indexOf("2:281") >= 0);

            // B blanks; an arrow only brings the ayah back.
            keyClick(Qt.Key_B);
            verify(findChild(screen, "present-black").visible);
            keyClick(Qt.Key_Down);
            verify(!findChild(screen, "present-black").visible);
            verify(reference().indexOf("2:281") >= 0);

            // The translation control hides the translation line.
            const translation = findChild(screen, "present-translation-text");
            verify(translation.visible);
            mouseClick(findChild(screen, "present-translation"));
            tryVerify(() => !translation.visible);
            for (const key of [Qt.Key_Up, Qt.Key_Down, Qt.Key_B])
                verify(root.passedOn.indexOf(key) < 0);
        }

        // The controls fade out 3 s after the last input and take no press while hidden; a
        // pointer movement brings them back.
        function test_controlsHideAndComeBack() {
            const bar = findChild(screen, "present-theme").parent;
            tryVerify(() => bar.opacity === 0 && !bar.enabled, 8000);
            mouseMove(screen, 400, 300);
            mouseMove(screen, 420, 310);
            tryVerify(() => bar.enabled && bar.opacity === 1);
        }
    }
}
