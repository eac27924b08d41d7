pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The search box of the list screens. The screen owns the text (bind `text`, read it back) and
// hears every change through `edited`. The desktop "find" command focuses the field the user sees
// through SearchFields.focusCurrent().
Item {
    id: root

    property string hint
    property string clearLabel
    property alias text: input.text
    readonly property alias field: input
    readonly property bool focused: input.activeFocus
    readonly property bool hasText: input.text.length > 0
    readonly property color gold: Theme.gold
    readonly property color iconMuted: Theme.muted

    // The text changed by typing or by the clear button.
    signal edited(string text)

    function clear() {
        input.clear();
        root.edited("");
    }

    implicitHeight: Math.max(48, input.implicitHeight + 12)
    implicitWidth: Theme.cardMinWidth

    Component.onCompleted: SearchFields.add(input)
    Component.onDestruction: SearchFields.remove(input)

    // A soft gold glow around the focused box.
    Repeater {
        model: 3

        Rectangle {
            required property int index

            anchors.fill: box
            anchors.margins: -(index + 1) * 2.5
            border.color: Theme.goldGlow
            readonly property real glowWidth: 2.5
            border.width: glowWidth
            color: "transparent"
            // Three rings, each fainter than the one inside it.
            opacity: root.focused ? 0.42 - index * 0.125 : 0
            radius: box.radius + (index + 1) * 2.5

            Behavior on opacity  {
                NumberAnimation {
                    duration: Theme.reduceMotion ? 0 : 150
                    easing.type: Easing.OutQuad
                }
            }
        }
    }

    Rectangle {
        id: box

        anchors.fill: parent
        // At rest the outline keeps 3:1 against the canvas; focused it turns gold.
        border.color: root.focused ? Theme.goldControl : Theme.controlBorder
        border.width: root.focused ? 1.5 : 1
        color: Theme.controlFill
        radius: Theme.radiusTile

        Behavior on border.color  {
            ColorAnimation {
                duration: Theme.reduceMotion ? 0 : 150
                easing.type: Easing.OutQuad
            }
        }
    }

    Icon {
        id: searchIcon

        anchors.left: parent.left
        anchors.leftMargin: Theme.space3
        anchors.verticalCenter: parent.verticalCenter
        color: root.focused ? Theme.goldControl : root.iconMuted
        name: "search"
        size: 20

        Behavior on color  {
            ColorAnimation {
                duration: Theme.reduceMotion ? 0 : 150
                easing.type: Easing.OutQuad
            }
        }
    }

    TextField {
        id: input

        anchors.left: searchIcon.right
        anchors.leftMargin: Theme.space2
        anchors.right: clearButton.visible ? clearButton.left : parent.right
        anchors.rightMargin: clearButton.visible ? 4 : 10
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.text
        font: Theme.fieldText.font
        leftPadding: Theme.spaceHalf
        placeholderText: root.hint
        placeholderTextColor: Theme.muted
        rightPadding: Theme.spaceHalf
        selectByMouse: true
        selectedTextColor: Theme.onAccent
        selectionColor: Theme.accent

        background: null

        onTextEdited: root.edited(text)
    }

    AbstractButton {
        id: clearButton

        anchors.right: parent.right
        anchors.rightMargin: Theme.space2
        anchors.verticalCenter: parent.verticalCenter
        focusPolicy: Qt.NoFocus
        readonly property real clearSize: 28
        height: clearSize
        visible: root.hasText
        width: clearSize

        background: Rectangle {
            color: clearButton.hovered ? Theme.splash : "transparent"
            radius: width / 2
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                color: root.iconMuted
                name: "close"
                size: 18
            }
        }

        Accessible.name: root.clearLabel
        onClicked: root.clear()
    }
}
