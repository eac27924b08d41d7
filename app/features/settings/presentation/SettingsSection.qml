import QtQuick
import Tavrel

// A titled group of settings rows: the section label, then the rows in one rounded, bordered box.
Column {
    id: section

    property string title
    default property alias rows: rowColumn.data

    spacing: Theme.space2
    width: parent ? parent.width : 360

    Kicker {
        leftPadding: Theme.space1
        rightPadding: Theme.space1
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
