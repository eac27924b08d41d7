import QtQuick
import Tavrel

// The outlined frame of a text field or a drop-down: a thin border, the focus ring (twice as
// thick) while `focused`.
//   TextField { id: f; background: FieldFrame { focused: f.activeFocus } }
Rectangle {
    property bool focused: false

    border.color: focused ? Theme.focusRing : Theme.controlBorder
    border.width: focused ? 2 : 1
    color: Theme.controlFill
    implicitHeight: Theme.fieldHeight
    radius: Theme.cardRadius
}
