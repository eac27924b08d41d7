pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// The settings picker: a sheet from the bottom of the window listing the values of one setting as
// cards. A tap on a card reports `picked(option)` and closes the sheet; the close button, a tap
// outside, Escape or dragging the sheet down close it with `dismissed()`. On a window wider than
// the sheet's readable width it stands centred at the bottom; it is never taller than its list.
// Open it through OptionSheet.showSettingsOptionSheet(item, { ... }).
Popup {
    id: sheet

    onOpened: OpenPopups.add(sheet)

    property var current
    property var options: []
    property string title
    property var labelFor: option => String(option)
    property var descFor: option => ""
    // Optional view before an option's text; it receives `option` and `selected`.
    property Component leading: null
    property string closeLabel
    // Height as a share of the window: opens at 55 %, dragged up to 92 %, closed when dragged
    // below 35 % (or below 70 % of a shorter sheet's height); never more than the content needs.
    property real extent: 0.55
    property bool answered: false
    // Right-to-left layout, taken from the place the sheet opens from.
    property bool rightToLeft: false

    signal picked(var option)
    signal dismissed

    function equals(a, b) {
        return a === b || (a !== undefined && b !== undefined && a !== null && b !== null && a.toString() === b.toString() && typeof a === typeof b);
    }
    // The texts of an option, through the functions the caller gave.
    function labelOf(option) {
        const label = labelFor;
        return label(option);
    }

    function descriptionOf(option) {
        const description = descFor;
        return description(option);
    }

    function choose(option) {
        if (answered)
            return;
        answered = true;
        picked(option);
        close();
    }

    readonly property real windowHeight: parent ? parent.height : 600
    readonly property real windowWidth: parent ? parent.width : 400
    // Handle, header, the gap above the list, the cards and the list's bottom margin.
    readonly property real naturalHeight: 22 + 40 + 8 + listHeight + 16
    property real listHeight: 0

    bottomPadding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    height: Math.round(Math.min(windowHeight * extent, naturalHeight))
    leftPadding: 0
    modal: true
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

        // Square bottom corners.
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

    onClosed: {
        OpenPopups.remove(sheet);
        if (!answered) {
            answered = true;
            dismissed();
        }
    }

    // The content names its parts (ids), so it is built at once rather than deferred: intended.
    // qmllint disable deferred-property-id
    contentItem: Item {
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: sheet.rightToLeft

        // Drag handle: dragging the sheet changes its height; below the smallest height it closes.
        Item {
            id: handleArea

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 22

            Rectangle {
                anchors.centerIn: parent
                color: Theme.dragHandle
                height: 4
                radius: 2
                width: 36
            }

            DragHandler {
                id: drag

                property real startExtent: 0.55

                target: null
                yAxis.enabled: true
                xAxis.enabled: false

                onActiveChanged: {
                    if (active) {
                        startExtent = sheet.height / sheet.windowHeight;
                        sheet.extent = startExtent;
                    } else if (sheet.extent < Math.min(0.35, startExtent * 0.7)) {
                        sheet.close();
                    }
                }
                onTranslationChanged: {
                    if (active)
                        sheet.extent = Math.min(0.92, Math.max(0.05, startExtent - translation.y / sheet.windowHeight));
                }
            }
        }

        Item {
            id: header

            anchors.left: parent.left
            anchors.leftMargin: Theme.space5
            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            anchors.top: handleArea.bottom
            height: Theme.controlHeight

            Text {
                anchors.left: parent.left
                anchors.right: closeButton.left
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.sheetTitle.font
                horizontalAlignment: Text.AlignLeft
                text: sheet.title
            }

            AbstractButton {
                id: closeButton

                objectName: "closeButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 36
                width: 36

                background: Rectangle {
                    color: closeButton.hovered ? Theme.splash : "transparent"
                    radius: width / 2
                }
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        color: Theme.muted
                        name: "close"
                        size: 20
                    }
                }

                Accessible.name: sheet.closeLabel
                onClicked: sheet.close()
            }
        }

        ListView {
            id: list

            objectName: "optionList"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.right: parent.right
            anchors.rightMargin: Theme.space4
            anchors.top: header.bottom
            anchors.topMargin: Theme.space2
            bottomMargin: Theme.space4
            clip: true
            model: sheet.options

            onContentHeightChanged: sheet.listHeight = contentHeight
            spacing: Theme.space2

            delegate: Rectangle {
                id: card

                required property int index
                required property var modelData
                readonly property bool selected: sheet.equals(modelData, sheet.current)
                readonly property string description: sheet.descriptionOf(modelData)

                objectName: "optionCard" + index
                activeFocusOnTab: true
                border.color: activeFocus ? Theme.focusRing : selected ? Theme.primary : Theme.outline
                border.width: selected || activeFocus ? 2 : 1
                color: selected ? Theme.selectedFill : Theme.surface
                height: row.implicitHeight + 28
                radius: Theme.radiusTile
                width: ListView.view.width

                Behavior on color  {
                    ColorAnimation {
                        duration: Theme.reduceMotion ? 0 : 120
                    }
                }
                Behavior on border.color  {
                    ColorAnimation {
                        duration: Theme.reduceMotion ? 0 : 120
                    }
                }

                Row {
                    id: row

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.space4
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.space4
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 14

                    Loader {
                        id: lead

                        y: (row.height - height) / 2
                        active: sheet.leading !== null
                        sourceComponent: sheet.leading
                        visible: active

                        onLoaded: {
                            item.option = Qt.binding(() => card.modelData);
                            item.selected = Qt.binding(() => card.selected);
                        }
                    }

                    Column {
                        objectName: "optionTexts"
                        y: (row.height - height) / 2
                        spacing: 3
                        width: row.width - (lead.visible ? lead.width + row.spacing : 0)

                        Text {
                            objectName: "optionLabel"
                            color: card.selected ? Theme.primary : Theme.text
                            font.family: Theme.optionLabel.font.family
                            font.pixelSize: Theme.optionLabel.font.pixelSize
                            font.weight: card.selected ? 600 : 500
                            horizontalAlignment: Text.AlignLeft
                            text: sheet.labelOf(card.modelData)
                            width: parent.width
                            wrapMode: Text.Wrap
                        }

                        Text {
                            color: Theme.optionDescription.color
                            font: Theme.optionDescription.font
                            horizontalAlignment: Text.AlignLeft
                            lineHeight: Theme.optionDescription.lineHeight
                            text: card.description
                            visible: card.description !== ""
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                    }
                }

                TapHandler {
                    onTapped: sheet.choose(card.modelData)
                }

                Keys.onReturnPressed: sheet.choose(card.modelData)
                Keys.onSpacePressed: sheet.choose(card.modelData)

                Accessible.name: sheet.labelOf(card.modelData)
                Accessible.role: Accessible.RadioButton
                Accessible.checked: card.selected
                Accessible.onPressAction: sheet.choose(card.modelData)
            }
        }
    }
}
