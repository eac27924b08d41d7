import QtQuick
import Tavrel

// A card crowned by the outline of a prayer niche over the faint star lattice. Its children form
// the content column, placed below the 56-pixel band with 20 pixels on the sides and at the bottom.
Item {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing

    implicitHeight: 56 + column.implicitHeight + 20
    implicitWidth: Theme.cardMinWidth

    Rectangle {
        anchors.fill: parent
        color: Theme.cardSurface
        radius: Theme.radiusLarge
    }

    IslamicPatternBackground {
        anchors.fill: parent
        animate: !Theme.reduceMotion
        cornerRadius: 20
        patternOpacity: 0.035
        tileSize: 64
    }

    MihrabArch {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Theme.listRowHeightLarge
    }

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: Theme.space5
        anchors.right: parent.right
        anchors.rightMargin: Theme.space5
        anchors.top: parent.top
        anchors.topMargin: Theme.space12
    }

    // The border is drawn last, over the lattice.
    Rectangle {
        anchors.fill: parent
        border.color: Theme.divider
        border.width: 1
        color: "transparent"
        radius: Theme.radiusLarge
    }
}
