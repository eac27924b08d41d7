pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The presentation's control bar: theme, translation, smaller, larger and leave, each a 20 px
// icon in the theme's Arabic colour on its muted colour at 18 %. The buttons take no keyboard
// focus: the keys belong to the presentation.
Row {
    id: bar

    property color arabicColor
    property color controlFill
    property color controlFillActive
    property bool showTranslation: true

    signal larger
    signal leave
    signal smaller
    signal theme
    signal translation

    spacing: Theme.space2

    component ControlButton: AbstractButton {
        id: button

        property string iconName
        property string label
        property bool selected: false

        focusPolicy: Qt.NoFocus
        height: Theme.iconButtonSize
        hoverEnabled: true
        width: Theme.iconButtonSize

        Accessible.name: label
        Accessible.role: Accessible.Button
        ToolTip.delay: 600
        ToolTip.text: label
        ToolTip.visible: hovered && bar.enabled

        background: Rectangle {
            border.color: bar.arabicColor
            border.width: button.selected ? 1 : 0
            color: button.hovered || button.selected ? bar.controlFillActive : bar.controlFill
            radius: width / 2
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                color: bar.arabicColor
                name: button.iconName
                size: 20
            }
        }
    }

    ControlButton {
        iconName: "contrast"
        label: L10n.t("theme")
        objectName: "present-theme"

        onClicked: bar.theme()
    }
    ControlButton {
        iconName: bar.showTranslation ? "subtitles" : "subtitles_off"
        label: L10n.t("presentTranslation")
        objectName: "present-translation"
        selected: bar.showTranslation

        onClicked: bar.translation()
    }
    ControlButton {
        iconName: "text_decrease"
        label: L10n.t("presentSmaller")
        objectName: "present-smaller"

        onClicked: bar.smaller()
    }
    ControlButton {
        iconName: "text_increase"
        label: L10n.t("presentLarger")
        objectName: "present-larger"

        onClicked: bar.larger()
    }
    ControlButton {
        iconName: "close"
        label: L10n.t("close")
        objectName: "present-leave"

        onClicked: bar.leave()
    }
}
