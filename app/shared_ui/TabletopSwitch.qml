import QtQuick
import Tavrel

// A special layout for a device standing half-folded on the routes that have one ("/home",
// "/mushaf", "/qibla", "/tasbih"), unless the user closed it there. The tabletop view may emit
// `closeRequested()`: the route then shows its normal child until the posture ends. Desktop
// screens never stand half-folded (tests and screenshots inject the posture into FoldScope).
Item {
    id: root

    property string routePath
    property Component tabletop
    readonly property bool active: FoldScope.posture === "tabletop" && FoldScope.tabletopActiveFor(routePath)
    default property alias content: normal.data

    implicitHeight: normal.implicitHeight
    implicitWidth: normal.implicitWidth

    Item {
        id: normal

        // What the children ask for (their implicit sizes): the area fills the switch, so its
        // laid-out children follow the switch's own size.
        implicitHeight: {
            let tallest = 0;
            for (let i = 0; i < children.length; ++i)
                tallest = Math.max(tallest, children[i].implicitHeight);
            return tallest;
        }
        implicitWidth: {
            let widest = 0;
            for (let i = 0; i < children.length; ++i)
                widest = Math.max(widest, children[i].implicitWidth);
            return widest;
        }
        anchors.fill: parent
        visible: !root.active
    }

    Loader {
        id: loader

        objectName: "tabletop-view"
        anchors.fill: parent
        active: root.active
        sourceComponent: root.tabletop
    }

    Connections {
        function onCloseRequested() {
            FoldScope.dismissTabletop(root.routePath);
        }

        ignoreUnknownSignals: true
        target: loader.item
    }
}
