import QtQuick
import Tavrel

// Two panes at a vertical hinge on a folding screen, or the single-pane view. When the posture is
// flat or book and the hinge leaves at least 200 pixels on each side, a left-to-right row: the
// start pane as wide as the hinge's left edge, the hinge's gap, the end pane filling the rest.
// Desktop screens have no hinge, so `isSplit` stays false there unless a test or a screenshot
// injects a posture into FoldScope. Callers that want the panes in right-to-left order swap them.
// The panes are either components (`startPane`, `endPane`, `fallback`, made while shown) or items
// of the caller placed into `startArea`, `endArea` or `singleArea`: an item moved between them keeps
// its state (a list keeps its tab, query and scroll when the layout changes).
Item {
    id: root

    property Component startPane
    property Component endPane
    property Component fallback
    // {startWidth, gap} while split, else null.
    property var layout: null
    readonly property bool isSplit: layout !== null
    readonly property alias startArea: startBox
    readonly property alias endArea: endBox
    readonly property alias singleArea: singleBox

    // The hinge is in window coordinates; the split is worked out in this item's.
    function relayout() {
        const hinge = FoldScope.hinge;
        if (!hinge || !root.Window.window) {
            root.layout = null;
            return;
        }
        const local = root.mapFromItem(null, hinge.x, hinge.y, hinge.width, hinge.height);
        const next = FoldScope.splitLayout(local, root.width);
        if (JSON.stringify(next) !== JSON.stringify(root.layout))
            root.layout = next;
    }

    implicitHeight: isSplit ? Math.max(startLoader.implicitHeight, endLoader.implicitHeight) : singleLoader.implicitHeight
    implicitWidth: singleLoader.implicitWidth

    Component.onCompleted: relayout()
    onWindowChanged: relayout()
    onWidthChanged: relayout()
    onXChanged: relayout()

    Connections {
        function onInfoChanged() {
            root.relayout();
        }

        target: FoldScope
    }

    Item {
        id: singleBox

        anchors.fill: parent
        visible: !root.isSplit

        Loader {
            id: singleLoader

            anchors.fill: parent
            sourceComponent: root.isSplit ? null : root.fallback
        }
    }
    Item {
        id: startBox

        height: parent.height
        visible: root.isSplit
        width: root.isSplit ? root.layout.startWidth : 0
        x: 0

        Loader {
            id: startLoader

            anchors.fill: parent
            sourceComponent: root.isSplit ? root.startPane : null
        }
    }
    Item {
        id: endBox

        height: parent.height
        visible: root.isSplit
        width: root.isSplit ? Math.max(0, root.width - root.layout.startWidth - root.layout.gap) : 0
        x: root.isSplit ? root.layout.startWidth + root.layout.gap : 0

        Loader {
            id: endLoader

            anchors.fill: parent
            sourceComponent: root.isSplit ? root.endPane : null
        }
    }
}
