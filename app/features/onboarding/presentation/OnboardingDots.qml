pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The setup's step indicator: one small bar per step, the current one longer and in the primary
// colour; width and colour change over 200 ms.
Row {
    id: dots

    property int count: 8
    property int index: 0

    spacing: Theme.space2

    Accessible.name: (dots.index + 1) + " / " + dots.count
    Accessible.role: Accessible.Indicator

    Repeater {
        model: dots.count

        Rectangle {
            required property int index

            color: index === dots.index ? Theme.primary : Theme.controlBorder
            readonly property real dotSize: 6
            height: dotSize
            radius: height / 2
            width: index === dots.index ? 18 : 6

            Behavior on color  {
                ColorAnimation {
                    duration: Theme.animationDuration
                }
            }
            Behavior on width  {
                NumberAnimation {
                    duration: Theme.animationDuration
                }
            }
        }
    }
}
