import QtQuick
import Tavrel

// Gives content whose text changes many times a second one screen-reader label that changes at
// most once per interval. The content is drawn as usual; its own accessibility is not exposed.
Item {
    id: root

    property string label
    property int minInterval: 1000
    property bool liveRegion: false
    readonly property string shownLabel: throttler.shown
    default property alias content: holder.data

    implicitHeight: holder.childrenRect.height
    implicitWidth: holder.childrenRect.width

    Accessible.name: throttler.shown
    Accessible.role: Accessible.Grouping

    LabelThrottler {
        id: throttler

        interval: root.minInterval
        label: root.label
    }

    Item {
        id: holder

        anchors.fill: parent

        Accessible.ignored: true
    }
}
