import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// An on/off switch in the theme's colours (the accent track when on), mirrored in right-to-left
// layouts, with the focus ring for keyboard users. Used like Switch.
Switch {
    id: control

    implicitHeight: control.indicator.implicitHeight + control.topPadding + control.bottomPadding
    implicitWidth: control.indicator.implicitWidth + control.leftPadding + control.rightPadding
    padding: Theme.space1
    spacing: 0

    indicator: Rectangle {
        border.color: control.visualFocus ? Theme.focusRing : control.checked ? Theme.accent : Theme.controlBorder
        border.width: control.visualFocus ? 2 : 1
        color: control.checked ? Theme.accent : Theme.controlFill
        readonly property real trackHeight: 26
        implicitHeight: trackHeight
        readonly property real trackWidth: 46
        implicitWidth: trackWidth
        opacity: control.enabled ? 1 : 0.45
        radius: height / 2
        x: control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2

        Rectangle {
            color: control.checked ? Theme.onAccent : Theme.muted
            height: Theme.iconSizeSmall
            radius: height / 2
            width: Theme.iconSizeSmall
            x: (control.checked !== control.mirrored) ? parent.width - width - 4 : 4
            y: 4

            Behavior on x  {
                NumberAnimation {
                    duration: Theme.animationDuration
                }
            }
        }
    }
    contentItem: Item {
    }
}
