import QtQuick
import Tavrel

// A titled group of settings rows: the section label, then the rows in one rounded, bordered box.
Column {
    id: section

    property string title
    default property alias rows: rowColumn.data

    spacing: 8
    width: parent ? parent.width : 360

    Kicker {
        leftPadding: 4
        rightPadding: 4
        text: section.title.toUpperCase()
        width: parent.width

        Accessible.role: Accessible.Heading
    }

    Rectangle {
        border.color: Theme.border
        border.width: 1
        clip: true
        color: Theme.cardSurface
        height: rowColumn.implicitHeight + 2
        radius: Theme.cardRadius
        width: parent.width

        Column {
            id: rowColumn

            x: 1
            y: 1
            width: parent.width - 2
        }
    }
}
