import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// The sheet every screen uses. On a narrow window (up to 700 px) it rises from the bottom: a drag
// handle, a barrier behind it, Escape or a tap outside closes it. It opens at `openingExtent` of
// the window height, the handle drags it between `minExtent` and `maxExtent` (below the smallest
// it closes), and it is never taller than its content; it is held to Theme.sheetMaxWidth, centred.
// On a wider window it is a dialog of that width in the middle of the window, as tall as its
// content up to `maxExtent`. Closing gives the keyboard focus back to the control that had it
// when the sheet opened. The content goes in a column inside `margins` and scrolls when taller
// than the sheet.
//   BottomSheet {
//       marginLeft: 22; marginTop: 4; marginRight: 22; marginBottom: 22
//       Text { width: parent.width; text: "…" }   // children of the column
//   }
// Open one through Sheets.open(item, "qrc:/Tavrel/…/MySheet.qml", { props }): the promise answers
// the sheet's `result` once it has closed, and the sheet takes the layout direction of `item`.
Popup {
    id: sheet

    onAboutToShow: opener = sheet.parent ? sheet.parent.Window.activeFocusItem : null
    onOpened: OpenPopups.add(sheet)

    onClosed: {
        OpenPopups.remove(sheet);
        if (opener)
            opener.forceActiveFocus();
        opener = null;
    }

    property real openingExtent: 0.55
    property real minExtent: 0.35
    property real maxExtent: 0.92
    // The height now, as a share of the window height (the handle changes it).
    property real extent: openingExtent
    property real marginLeft: 20
    property real marginTop: 0
    property real marginRight: 20
    property real marginBottom: 20
    property real columnSpacing: 0
    // What the opener's promise answers when the sheet has closed.
    property var result
    // Right-to-left layout, taken from the place the sheet opens from.
    property bool rightToLeft: L10n.language === "ar"
    readonly property real windowHeight: parent ? parent.height : 600
    readonly property real windowWidth: parent ? parent.width : 400
    // A dialog in the middle of a wide window; a sheet from the bottom of a narrow one.
    readonly property bool asDialog: windowWidth > 700
    // The control that had the keyboard focus when the sheet opened.
    property Item opener: null
    readonly property real handleHeight: asDialog ? Theme.space3 : 22
    readonly property real naturalHeight: handleHeight + marginTop + column.implicitHeight + marginBottom
    default property alias content: column.data

    bottomPadding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    height: Math.round(Math.min(windowHeight * (asDialog ? maxExtent : extent), naturalHeight))
    leftPadding: 0
    modal: true
    rightPadding: 0
    topPadding: 0
    width: Math.min(windowWidth, Theme.sheetMaxWidth)
    x: Math.round((windowWidth - width) / 2)
    y: asDialog ? Math.round((windowHeight - height) / 2) : windowHeight - height

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier
    }
    background: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.surface
            radius: sheet.asDialog ? Theme.dialogRadius : Theme.sheetRadius
        }

        // Square bottom corners on a sheet from the bottom.
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            color: Theme.surface
            height: Theme.sheetRadius
            visible: !sheet.asDialog
        }
    }
    // A sheet slides up from the bottom edge; a dialog fades in where it stands.
    enter: Transition {
        NumberAnimation {
            duration: Theme.reduceMotion || sheet.asDialog ? 0 : 220
            easing.type: Easing.OutCubic
            from: sheet.windowHeight
            property: "y"
        }
        NumberAnimation {
            duration: Theme.reduceMotion || !sheet.asDialog ? 0 : 180
            easing.type: Easing.OutCubic
            from: 0
            property: "opacity"
            to: 1
        }
    }
    exit: Transition {
        NumberAnimation {
            duration: Theme.reduceMotion ? 0 : 180
            easing.type: Easing.InCubic
            property: "y"
            to: sheet.asDialog ? sheet.y : sheet.windowHeight
        }
        NumberAnimation {
            duration: Theme.reduceMotion || !sheet.asDialog ? 0 : 150
            easing.type: Easing.InCubic
            property: "opacity"
            to: 0
        }
    }

    // The content names its parts (ids), so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: sheet.rightToLeft

        // Drag handle: dragging changes the sheet's height; below the smallest height it closes.
        Item {
            id: handleArea

            objectName: "sheetHandle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: sheet.handleHeight

            Rectangle {
                anchors.centerIn: parent
                color: Theme.dragHandle
                height: Theme.space1
                radius: Theme.spaceHalf
                visible: !sheet.asDialog
                width: Theme.iconButtonSize
            }

            DragHandler {
                id: drag

                enabled: !sheet.asDialog
                property real startExtent: 0.55

                target: null
                xAxis.enabled: false
                yAxis.enabled: true

                onActiveChanged: {
                    if (active) {
                        startExtent = sheet.height / sheet.windowHeight;
                        sheet.extent = startExtent;
                    } else if (sheet.extent < Math.min(sheet.minExtent, startExtent * 0.7)) {
                        sheet.close();
                    }
                }
                onTranslationChanged: {
                    if (active)
                        sheet.extent = Math.min(sheet.maxExtent, Math.max(0.05, startExtent - translation.y / sheet.windowHeight));
                }
            }
        }

        Flickable {
            id: scroller

            objectName: "sheetScroller"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: handleArea.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: sheet.marginTop + column.implicitHeight + sheet.marginBottom
            contentWidth: width

            ScrollBar.vertical: ScrollBar {
            }

            Column {
                id: column

                objectName: "sheetColumn"
                spacing: sheet.columnSpacing
                width: scroller.width - sheet.marginLeft - sheet.marginRight
                x: sheet.rightToLeft ? sheet.marginRight : sheet.marginLeft
                y: sheet.marginTop
            }
        }
    }
}
