import QtQuick
import Tavrel

// Two panes at a vertical hinge on a folding screen, or the fallback view. Desktop screens have
// no hinge, so the fallback is shown and `isSplit` is false.
Item {
    id: root

    property Component startPane
    property Component endPane
    property Component fallback
    readonly property bool isSplit: false

    implicitHeight: loader.implicitHeight
    implicitWidth: loader.implicitWidth

    Loader {
        id: loader

        anchors.fill: parent
        sourceComponent: root.fallback
    }
}
