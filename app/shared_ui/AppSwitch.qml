import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The on/off switch of settings rows: a pill track in the primary colour when on, an outlined
// track when off, a round knob; keyboard focus draws the focus ring. Report changes with
// `onToggled` and bind `checked` to the stored value.
Switch {
    id: control

    activeFocusOnTab: true
    readonly property real trackHeight: 28
    implicitHeight: trackHeight
    implicitWidth: Theme.controlHeightLarge
    padding: 0

    indicator: Rectangle {
        border.color: control.visualFocus ? Theme.focusRing : (control.checked ? Theme.primary : Theme.controlBorder)
        border.width: control.visualFocus ? 2 : 1.5
        color: control.checked ? Theme.primary : "transparent"
        height: control.trackHeight
        radius: Theme.dialogRadius
        width: Theme.controlHeightLarge
        x: control.leftPadding
        y: (control.height - height) / 2

        Rectangle {
            color: control.checked ? Theme.onAccent : Theme.controlBorder
            height: control.checked ? 20 : 16
            radius: height / 2
            width: height
            x: control.checked ? parent.width - width - 4 : 6
            y: (parent.height - height) / 2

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
