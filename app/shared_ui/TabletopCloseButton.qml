import QtQuick
import Tavrel

// Leaves a tabletop layout: the close-full-screen icon in `color`, with the close tooltip.
HeaderIconButton {
    objectName: "tabletop-close"
    iconName: "close_fullscreen"
    label: L10n.t("closeSheet")
}
