import QtQuick

// A list whose rows are reordered by dragging a handle (ReorderHandle in the row). While a row is
// dragged it follows the pointer and the rows between its old and new place make room; on release
// `reordered(oldIndex, newIndex)` reports the move with newIndex counted before the row is taken
// out (row 0 dropped below row 2 gives (0, 3)); a drop on its own place reports nothing. Rows take
// their shift through `transform: Translate { y: list.shiftFor(index) }`. Rows are of one height.
//   ReorderableList {
//       id: list
//       model: vm.items
//       onReordered: (from, to) => vm.reorder(from, to)
//       delegate: Item { required property int index; transform: Translate { y: list.shiftFor(index) }
//                        ReorderHandle { list: list; index: index } }
//   }
ListView {
    id: list

    // The row being dragged (-1: none), how far it moved and its height.
    property int dragIndex: -1
    property real dragY: 0
    property real dragRowHeight: 1
    // Where the dragged row would land, as an index after its removal.
    readonly property int dropSlot: dragIndex < 0 ? -1 : Math.max(0, Math.min(count - 1, Math.round(dragIndex + dragY / dragRowHeight)))

    signal reordered(int oldIndex, int newIndex)

    // The vertical shift of row `i` while a row is dragged.
    function shiftFor(i) {
        if (dragIndex < 0)
            return 0;
        if (i === dragIndex)
            return dragY;
        if (dragIndex < i && i <= dropSlot)
            return -dragRowHeight;
        if (dropSlot <= i && i < dragIndex)
            return dragRowHeight;
        return 0;
    }
    function beginDrag(i, rowHeight) {
        dragRowHeight = Math.max(1, rowHeight);
        dragY = 0;
        dragIndex = i;
    }
    function endDrag() {
        const from = dragIndex;
        const slot = dropSlot;
        dragIndex = -1;
        dragY = 0;
        if (from < 0 || slot === from)
            return;
        reordered(from, slot > from ? slot + 1 : slot);
    }

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    interactive: dragIndex < 0
}
