pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import Tavrel

// The reorderable list (the queue sheet's and the playlist screen's) reports a drag of row 0 below
// row 2 as (0, 3).
Item {
    id: root

    property var moves: []

    height: 700
    width: 900

    ListModel {
        id: rows

        ListElement {
            label: "a"
        }
        ListElement {
            label: "b"
        }
        ListElement {
            label: "c"
        }
        ListElement {
            label: "d"
        }
    }

    ReorderableList {
        id: reorderList

        height: 300
        model: rows
        width: 400

        onReordered: (from, to) => root.moves = root.moves.concat([[from, to]])

        delegate: Item {
            id: row

            required property int index

            height: 50
            width: 400

            transform: Translate {
                y: reorderList.shiftFor(row.index)
            }

            ReorderHandle {
                index: row.index
                list: reorderList
                objectName: "handle" + row.index
            }
        }
    }

    TestCase {
        name: "ReorderableList"
        when: windowShown

        function test_dragRowZeroBelowRowTwo() {
            root.moves = [];
            const handle = findChild(reorderList, "handle0");
            // In the list's coordinates: the handle itself moves with its row.
            mousePress(handle, 20, 25);
            for (let y = 25; y <= 130; y += 5)
                mouseMove(reorderList, 20, y);
            mouseRelease(reorderList, 20, 130);
            tryVerify(() => root.moves.length === 1);
            compare(root.moves[0][0], 0);
            compare(root.moves[0][1], 3);
        }
    }
}
