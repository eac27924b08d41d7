import QtQuick
import Tavrel

// The leading view of the theme picker's options: a 24-pixel circle of the colour.
Rectangle {
    property var option
    property bool selected

    border.color: Theme.swatchBorder
    border.width: Theme.strokeMedium
    height: Theme.iconSize
    radius: Theme.radiusTile
    width: Theme.iconSize
}
