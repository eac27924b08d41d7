import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tavrel

// A screen with pages of its own takes a back press first: the header's back button and a back
// request (Esc, the Back key) close its top page; with none left, the press goes on.
Item {
    id: root

    height: 600
    width: 800

    StackView {
        id: stack

        anchors.fill: parent
    }

    Component {
        id: screenWithPages

        ScreenBase {
            property int pages: 2

            backHandler: () => {
                if (pages === 0)
                    return false;
                pages -= 1;
                return true;
            }
            showBack: true
            title: "Pages"
        }
    }

    Component {
        id: plainScreen

        ScreenBase {
            title: "Plain"
        }
    }

    TestCase {
        name: "ScreenBack"
        when: windowShown

        function test_backGoesToThePagesFirst() {
            const screen = stack.push(screenWithPages, {}, StackView.Immediate);
            const back = findChild(screen, "backButton");
            back.clicked();
            compare(screen.pages, 1);
            verify(BackHooks.offer());
            compare(screen.pages, 0);
            verify(!BackHooks.offer());  // nothing left: the router's turn
            compare(screen.pages, 0);

            // A screen above without a handler takes nothing; the one below is hidden.
            screen.pages = 1;
            stack.push(plainScreen, {}, StackView.Immediate);
            tryVerify(() => !screen.visible);
            verify(!BackHooks.offer());
            compare(screen.pages, 1);
            stack.pop(StackView.Immediate);
            tryVerify(() => screen.visible);
            verify(BackHooks.offer());
            compare(screen.pages, 0);

            // Gone with its screen.
            screen.pages = 3;
            stack.clear(StackView.Immediate);
            wait(0);
            verify(!BackHooks.offer());
        }
    }
}
