import QtQuick
import Tavrel

// Two panes for a device standing half-folded: the upper pane down to the hinge's top edge
// (clamped to the height), a gap as tall as the hinge, and the lower pane below it. Without a
// hinge the panes are of equal height. The hinge is FoldScope.hinge (window coordinates).
//   TabletopHalves { upper: [Clock {...}]; lower: [Times {...}] }
Item {
    id: halves

    // A rect in window coordinates, or null.
    property var hinge: FoldScope.hinge
    readonly property real hingeTop: {
        if (!hinge)
            return height / 2;
        const top = hinge.y - halves.mapToItem(null, 0, 0).y;
        return Math.max(0, Math.min(height, top));
    }
    readonly property real hingeHeight: hinge ? Math.max(0, Math.min(height - hingeTop, hinge.height)) : 0
    property alias upper: upperPane.data
    property alias lower: lowerPane.data

    Item {
        id: upperPane

        objectName: "tabletop-upper"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: halves.hingeTop
    }

    Item {
        id: lowerPane

        objectName: "tabletop-lower"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: upperPane.bottom
        anchors.topMargin: halves.hingeHeight
    }
}
