pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The masjid display: the board over the whole window (full screen, kept awake) for a prayer hall,
// with three overlay buttons in the top corner that show for 3 s after opening and after every
// tap or pointer movement. Escape leaves. Built from "/masjid-display".
Rectangle {
    id: root

    color: vm.background
    focus: true

    Accessible.name: L10n.t("masjidSettings")
    Accessible.role: Accessible.Pane
    Component.onCompleted: root.forceActiveFocus()
    StackView.onActivated: root.forceActiveFocus()
    // Escape without modifiers, repeats included; every other key goes on to the window.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape && event.modifiers === Qt.NoModifier) {
            event.accepted = true;
            vm.leave();
        }
    }

    MasjidDisplayModel {
        id: vm
    }

    MasjidBoard {
        anchors.fill: parent
        model: vm
        visible: vm.hasPlace
    }
    Text {
        anchors.centerIn: parent
        color: vm.text
        font.family: Theme.bodyLarge.font.family
        font.pixelSize: 24
        horizontalAlignment: Text.AlignHCenter
        objectName: "masjid-location-prompt"
        text: L10n.t("setLocationPrompt")
        textFormat: Text.PlainText
        visible: !vm.hasPlace
        width: Math.min(implicitWidth, parent.width - 2 * Theme.space4)
        wrapMode: Text.Wrap
    }

    // Every tap and pointer movement shows the controls; taps go on to what lies beneath.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true

        onPositionChanged: vm.reveal()
        onPressed: mouse => {
            vm.reveal();
            mouse.accepted = false;
        }
    }

    Row {
        id: controls

        anchors.right: parent.right
        anchors.rightMargin: Theme.space3
        anchors.top: parent.top
        anchors.topMargin: Theme.space3
        // Hidden controls take no input: a tap where one sits only shows them.
        enabled: vm.controlsVisible
        opacity: vm.controlsVisible ? 1 : 0
        spacing: Theme.space2

        Behavior on opacity  {
            NumberAnimation {
                duration: Theme.animationDuration > 0 ? 250 : 0
            }
        }

        ControlButton {
            iconName: vm.dark ? "light_mode" : "dark_mode"
            label: L10n.t("theme")
            objectName: "masjid-theme"

            onClicked: vm.toggleTheme()
        }
        ControlButton {
            iconName: "tune"
            label: L10n.t("masjidSettings")
            objectName: "masjid-settings"

            onClicked: vm.openSettings()
        }
        ControlButton {
            iconName: "close"
            label: L10n.t("close")
            objectName: "masjid-leave"

            onClicked: {
                vm.reveal();
                vm.leave();
            }
        }
    }

    component ControlButton: AbstractButton {
        id: button

        property string iconName
        property string label

        focusPolicy: Qt.NoFocus
        height: Theme.iconButtonSize
        hoverEnabled: true
        width: Theme.iconButtonSize

        Accessible.name: label
        Accessible.role: Accessible.Button
        ToolTip.delay: 600
        ToolTip.text: label
        ToolTip.visible: hovered && controls.enabled

        background: Rectangle {
            border.color: vm.text
            border.width: button.hovered ? 1 : 0
            color: vm.controlFill
            radius: width / 2
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                color: vm.text
                name: button.iconName
                size: 20
            }
        }
    }
}
