import QtQuick
import Tavrel

// A special layout for a device standing half-folded on the routes that have one. Desktop screens
// never stand half-folded, so the normal child (the default content) is shown.
Item {
    id: root

    property string routePath
    property Component tabletop
    readonly property bool active: FoldScope.posture === "tabletop" && FoldScope.tabletopActiveFor(routePath)
    default property alias content: normal.data

    implicitHeight: normal.childrenRect.height
    implicitWidth: normal.childrenRect.width

    Item {
        id: normal

        anchors.fill: parent
        visible: !root.active
    }

    Loader {
        anchors.fill: parent
        active: root.active
        sourceComponent: root.tabletop
    }
}
