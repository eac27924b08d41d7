pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The reorderable list with six rows; a drop moves the row in the sample model and shows the
// reported (old, new) pair. Reached only from tests and tools/screenshot.
Rectangle {
    id: page

    property string lastMove: ""

    color: Theme.canvas

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: GalleryOptions.rightToLeft

    ListModel {
        id: rows

        ListElement {
            label: "Al-Fātiḥah"
        }
        ListElement {
            label: "Al-Baqarah"
        }
        ListElement {
            label: "Āl ʿImrān"
        }
        ListElement {
            label: "An-Nisāʾ"
        }
        ListElement {
            label: "Al-Māʾidah"
        }
        ListElement {
            label: "Al-Anʿām"
        }
    }

    Text {
        id: report

        objectName: "reorder-report"
        color: Theme.muted
        font: Theme.bodyMedium.font
        text: Bidi.isolate(page.lastMove)
        x: 20
        y: 12
    }

    ReorderableList {
        id: list

        anchors.bottom: parent.bottom
        anchors.top: report.bottom
        anchors.topMargin: 12
        model: rows
        width: Math.min(parent.width, Theme.sheetMaxWidth)
        x: (parent.width - width) / 2

        delegate: Rectangle {
            id: row

            required property int index
            required property string label

            color: list.dragIndex === index ? Theme.highlight : Theme.surface
            height: 52
            width: ListView.view ? ListView.view.width : 0
            z: list.dragIndex === index ? 2 : 1

            transform: Translate {
                y: list.shiftFor(row.index)
            }

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font: Theme.bodyLarge.font
                text: row.label
            }

            ReorderHandle {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                index: row.index
                list: list
                row: row
            }
        }

        onReordered: (from, to) => {
            page.lastMove = from + " → " + to;
            rows.move(from, to > from ? to - 1 : to, 1);
        }
    }
}
