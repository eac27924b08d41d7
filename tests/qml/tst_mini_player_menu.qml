import QtQuick
import QtTest
import Tavrel

// The recitation bar's narrow menu: built only when first shown, then opened under its button,
// its loop items following the player's loop mode.
Item {
    id: root

    height: 400
    width: 360

    AudioMiniPlayer {
        id: bar

        anchors.bottom: parent.bottom
        width: parent.width
    }

    TestCase {
        name: "MiniPlayerMenu"
        when: windowShown

        function test_builtWhenFirstShown() {
            compare(bar.menu, null);
            bar.showMenu();
            const menu = bar.menu;
            verify(menu);
            tryVerify(() => menu.opened);
            const names = [];
            for (let i = 0; i < menu.count; ++i)
                names.push(menu.itemAt(i).objectName);
            compare(names, ["mini-loop-off", "mini-loop-all", "mini-loop-one", "", "mini-queue", "mini-sleep", "mini-speed"]);
            verify(menu.itemAt(0).checked);
            menu.itemAt(1).triggered();
            tryVerify(() => menu.itemAt(1).checked);
            verify(!menu.itemAt(0).checked);

            // Shown again: the same menu.
            menu.close();
            tryVerify(() => !menu.visible);
            bar.showMenu();
            compare(bar.menu, menu);
            tryVerify(() => menu.opened);
            menu.close();
        }
    }
}
