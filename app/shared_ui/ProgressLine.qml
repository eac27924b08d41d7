import QtQuick
import Tavrel

// A thin bar that fills from the start side (the right in right-to-left layouts) to `value`, a
// share from 0 to 1. While `indeterminate` and the value is still 0, a short stretch runs along the
// track instead. The track takes `trackColor`; assistive technology reads it as a progress bar
// named `name`.
Rectangle {
    id: line

    clip: indeterminate
    property real value: 0
    property color fillColor: Theme.primary
    property color trackColor: Theme.accentChip
    property string name: ""
    property bool indeterminate: false

    Accessible.name: name
    Accessible.role: Accessible.ProgressBar
    color: trackColor
    height: Theme.barThickness
    radius: height / 2

    Rectangle {
        anchors.left: parent.left
        color: line.fillColor
        height: parent.height
        radius: height / 2
        width: parent.width * Math.max(0, Math.min(1, line.value))
    }

    Rectangle {
        id: stretch

        readonly property bool running: line.indeterminate && line.value <= 0 && line.visible

        color: line.fillColor
        height: parent.height
        radius: height / 2
        visible: running
        width: parent.width / 4

        NumberAnimation on x  {
            duration: 1100
            from: -stretch.width
            loops: Animation.Infinite
            running: stretch.running && !Theme.reduceMotion
            to: line.width
        }
    }
}
