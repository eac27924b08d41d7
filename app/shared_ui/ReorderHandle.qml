import QtQuick
import Tavrel

// The drag handle of a ReorderableList row: pressing and dragging it moves the row.
Item {
    id: handle

    required property ReorderableList list
    required property int index
    // The row the handle moves (its height is the step between places).
    property Item row: parent

    implicitHeight: Theme.controlHeightLarge
    implicitWidth: Theme.controlHeight

    Icon {
        anchors.centerIn: parent
        color: Theme.muted
        name: "drag_handle"
    }

    DragHandler {
        target: null
        xAxis.enabled: false

        onActiveChanged: {
            if (active)
                handle.list.beginDrag(handle.index, handle.row ? handle.row.height : handle.height);
            else
                handle.list.endDrag();
        }
        onTranslationChanged: {
            if (active)
                handle.list.dragY = translation.y;
        }
    }
}
