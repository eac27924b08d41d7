pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The narrow bar's menu: the three loop modes (the current one checked), then queue, sleep timer
// and playback speed.
Menu {
    id: menu

    property string loopMode: "off"
    property bool sleepSet: false

    signal loopChosen(string mode)
    signal queueChosen
    signal sleepChosen
    signal speedChosen

    palette.base: Theme.surface
    palette.highlight: Theme.highlight
    palette.text: Theme.text
    palette.window: Theme.surface
    palette.windowText: Theme.text

    background: Rectangle {
        border.color: Theme.border
        color: Theme.surface
        readonly property real menuWidth: 240
        implicitWidth: menuWidth
        radius: Theme.radiusControl
    }

    Repeater {
        model: ["off", "all", "one"]

        MenuItem {
            required property string modelData

            objectName: "mini-loop-" + modelData
            checkable: true
            checked: menu.loopMode === modelData
            font: Theme.bodyMedium.font
            height: Theme.controlHeightLarge
            text: L10n.t("loopModeItem").replace("{mode}", L10n.t(modelData === "one" ? "loopModeOne" : modelData === "all" ? "loopModeAll" : "loopModeOff"))

            onTriggered: menu.loopChosen(modelData)
        }
    }

    MenuSeparator {
    }

    MenuItem {
        objectName: "mini-queue"
        font: Theme.bodyMedium.font
        height: Theme.controlHeightLarge
        text: L10n.t("a11yQueue")

        onTriggered: menu.queueChosen()
    }

    MenuItem {
        objectName: "mini-sleep"
        font: Theme.bodyMedium.font
        height: Theme.controlHeightLarge
        text: L10n.t("sleepTimer")

        onTriggered: menu.sleepChosen()
    }

    MenuItem {
        objectName: "mini-speed"
        font: Theme.bodyMedium.font
        height: Theme.controlHeightLarge
        text: L10n.t("audioPlaybackRate")

        onTriggered: menu.speedChosen()
    }
}
