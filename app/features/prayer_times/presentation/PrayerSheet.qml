import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// A modal sheet from the bottom of the window with a drag handle, sized by its content up to
// `maxShare` of the window height, its content scrolling when taller. Escape, a tap outside or a
// drag down close it.
Popup {
    id: sheet

    onOpened: OpenPopups.add(sheet)

    onClosed: OpenPopups.remove(sheet)

    property real maxShare: 0.92
    default property alias content: column.data
    readonly property real windowHeight: parent ? parent.height : 600
    readonly property real windowWidth: parent ? parent.width : 400

    bottomPadding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    height: Math.round(Math.min(windowHeight * maxShare, column.implicitHeight + 22 + 24))
    leftPadding: 0
    modal: true
    parent: T.Overlay.overlay
    rightPadding: 0
    topPadding: 0
    width: Math.min(windowWidth, Theme.sheetMaxWidth)
    x: Math.round((windowWidth - width) / 2)
    y: windowHeight - height

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.surface
            radius: Theme.sheetRadius
        }

        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            color: Theme.surface
            height: Theme.sheetRadius
        }
    }
    enter: Transition {
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : 220
            easing.type: Easing.OutCubic
            from: sheet.windowHeight
            property: "y"
        }
    }
    exit: Transition {
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : 180
            easing.type: Easing.InCubic
            property: "y"
            to: sheet.windowHeight
        }
    }

    // The content names its parts (ids), so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: L10n.language === "ar"

        Item {
            id: handle

            height: 22
            width: parent.width

            Rectangle {
                anchors.centerIn: parent
                color: Theme.dragHandle
                height: 4
                radius: 2
                width: 36
            }

            DragHandler {
                target: null
                xAxis.enabled: false

                onActiveChanged: {
                    if (!active && translation.y > 80)
                        sheet.close();
                }
            }
        }

        Flickable {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: handle.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: column.implicitHeight + 24

            ScrollBar.vertical: ScrollBar {
            }

            Column {
                id: column

                spacing: Theme.space3
                width: parent.width - 48
                x: 24
            }
        }
    }
}
