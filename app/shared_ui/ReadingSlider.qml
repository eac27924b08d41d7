import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The slider of the reading options: a track in the control colours, the filled part and the
// handle in the accent, a focus ring on the handle. `valueText` is its spoken value.
Slider {
    id: slider

    property string valueText

    activeFocusOnTab: true
    implicitHeight: Theme.iconButtonSize
    snapMode: Slider.SnapAlways

    Accessible.name: valueText

    background: Item {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - 2
        width: slider.availableWidth
        height: Theme.space1

        Rectangle {
            anchors.fill: parent
            color: Theme.controlBorder
            radius: height / 2
        }

        Rectangle {
            color: Theme.accent
            height: parent.height
            radius: height / 2
            // From the start of the track (the right in right-to-left layouts) to the handle.
            width: (slider.mirrored ? 1 - slider.visualPosition : slider.visualPosition) * parent.width
            x: slider.mirrored ? slider.visualPosition * parent.width : 0
        }
    }
    handle: Rectangle {
        border.color: Theme.focusRing
        border.width: slider.visualFocus ? 3 : 0
        color: Theme.accent
        height: Theme.iconSizeMedium
        radius: Theme.cardRadius
        width: Theme.iconSizeMedium
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2

        // The focus ring stands off the handle so that it shows against the accent.
        Rectangle {
            anchors.centerIn: parent
            border.color: Theme.focusRing
            border.width: Theme.strokeBold
            color: "transparent"
            height: parent.height + 8
            radius: height / 2
            visible: slider.visualFocus
            width: parent.width + 8
        }
    }
}
