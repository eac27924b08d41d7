pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The settings picker: a sheet listing the values of one setting as cards. A tap on a card reports
// `picked(option)` and closes the sheet; the close button, a tap outside, Escape or dragging the
// sheet down close it with `dismissed()`. It is a BottomSheet: from the bottom of a narrow window,
// a dialog of readable width in the middle of a wide one; never taller than its list.
// Open it through OptionSheet.showSettingsOptionSheet(item, { ... }).
BottomSheet {
    id: sheet

    property var current
    property var options: []
    property string title
    property var labelFor: option => String(option)
    property var descFor: option => ""
    // Optional view before an option's text; it receives `option` and `selected`.
    property Component leading: null
    property string closeLabel
    property bool answered: false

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

    columnSpacing: Theme.space2
    marginBottom: Theme.space4
    marginLeft: Theme.space4
    marginRight: Theme.space4

    onClosed: {
        if (!answered) {
            answered = true;
            dismissed();
        }
    }

    // The title and the close button, reaching a little further out than the cards.
    Item {
        id: header

        height: Theme.controlHeight
        width: parent.width

        Text {
            anchors.left: parent.left
            anchors.leftMargin: Theme.space1
            anchors.right: closeButton.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            elide: Text.ElideRight
            font: Theme.sheetTitle.font
            horizontalAlignment: Text.AlignLeft
            text: sheet.title
            textFormat: Text.PlainText
        }

        AbstractButton {
            id: closeButton

            objectName: "closeButton"
            anchors.right: parent.right
            anchors.rightMargin: -Theme.space1
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.iconButtonSize
            width: Theme.iconButtonSize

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

    // Every card is laid out (the lists are short); the sheet scrolls them.
    ListView {
        id: list

        objectName: "optionList"
        height: contentHeight
        interactive: false
        model: sheet.options
        spacing: Theme.space2
        width: parent.width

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
                spacing: Theme.space4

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
                    spacing: Theme.space1
                    width: row.width - (lead.visible ? lead.width + row.spacing : 0)

                    Text {
                        objectName: "optionLabel"
                        color: card.selected ? Theme.primary : Theme.text
                        font.family: Theme.optionLabel.font.family
                        font.pixelSize: Theme.optionLabel.font.pixelSize
                        font.weight: card.selected ? 600 : 500
                        horizontalAlignment: Text.AlignLeft
                        text: sheet.labelOf(card.modelData)
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    Text {
                        color: Theme.optionDescription.color
                        font: Theme.optionDescription.font
                        horizontalAlignment: Text.AlignLeft
                        lineHeight: Theme.optionDescription.lineHeight
                        text: card.description
                        textFormat: Text.PlainText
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
