import QtQuick
import Tavrel

// A thin bar that fills from the start side (the right in right-to-left layouts) to `value`, a
// share from 0 to 1. The track takes `trackColor`; assistive technology reads it as a progress bar
// named `name`.
Rectangle {
    id: line

    property real value: 0
    property color fillColor: Theme.primary
    property color trackColor: Theme.accentChip
    property string name: ""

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
}
