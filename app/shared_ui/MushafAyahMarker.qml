import QtQuick
import Tavrel

// The rosette that ends a verse on a mushaf page, with the verse number (trimmed) at its centre.
Item {
    id: root

    property string label
    property real size: 26
    readonly property string shownLabel: label.trim()

    implicitHeight: size
    implicitWidth: size

    RosetteShape {
        anchors.centerIn: parent
        color: Theme.gold
        height: root.size
        width: root.size
    }

    Text {
        anchors.centerIn: parent
        color: Theme.gold
        font: Theme.monoFont(root.size * 0.42, 700)
        horizontalAlignment: Text.AlignHCenter
        lineHeight: 1.0
        text: root.shownLabel
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        visible: root.shownLabel !== ""

        LayoutMirroring.enabled: false
    }
}
