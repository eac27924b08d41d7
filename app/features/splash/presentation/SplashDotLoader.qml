pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// Three gold dots that brighten and lift one after another, one cycle every 1.4 s.
Row {
    id: root

    // Position in the cycle, 0 to 1.
    property real cycle

    // Brightness of a dot at phase t of its cycle.
    function brightness(t) {
        if (t < 0.4)
            return 0.25 + 0.75 * t / 0.4;
        if (t < 0.8)
            return 1 - 0.75 * (t - 0.4) / 0.4;
        return 0.25;
    }

    spacing: Theme.space1

    NumberAnimation on cycle  {
        duration: 1400
        from: 0
        loops: Animation.Infinite
        running: !AppFrame.reduceMotion
        to: 1
    }

    Repeater {
        model: 3

        Item {
            id: slot

            required property int index
            readonly property real b: root.brightness((root.cycle + index * 0.18 / 1.4) % 1)

            readonly property real slotHeight: 7
            height: slotHeight
            width: Theme.bulletSize

            Rectangle {
                color: Theme.gold
                height: Theme.bulletSize
                opacity: slot.b
                radius: height / 2
                width: Theme.bulletSize
                y: 2 - (slot.b > 0.5 ? (slot.b - 0.5) / 0.5 * 2 : 0)
            }
        }
    }
}
