import QtQuick
import QtQuick.Controls
import Tavrel

// Presentation: one ayah at a time over the whole window, for a room or a screen share. Keys,
// taps on either half and the recitation move it; the control bar in the top corner fades out
// 3 s after the last pointer movement, tap or press. Built from "/quran/present?surah=&ayah=".
Rectangle {
    id: root

    property int surah: 1
    property int ayah: 1

    color: vm.ground
    focus: true

    Accessible.name: vm.reference
    Accessible.role: Accessible.Pane
    Component.onCompleted: root.forceActiveFocus()
    StackView.onActivated: root.forceActiveFocus()
    // Handled keys are consumed; any other (Ctrl+C among them) goes on to the window.
    Keys.onPressed: event => {
        event.accepted = vm.handleKey(event.key);
    }

    PresentScreenModel {
        id: vm

        ayah: root.ayah
        surah: root.surah
    }

    // The stage, also where nothing is shown: a tap shows the controls, then the left half goes
    // forward and the right half back (the pages of a book read right to left).
    MouseArea {
        anchors.fill: parent

        onClicked: mouse => vm.tap(mouse.x, width)
    }

    PresentStage {
        anchors.fill: parent
        arabic: vm.arabic
        arabicColor: vm.arabicColor
        fontFamily: vm.fontFamily
        help: L10n.t("presentHelp")
        helpColor: vm.helpColor
        mutedColor: vm.mutedColor
        progress: vm.progress
        reference: vm.reference
        showTranslation: vm.showTranslation
        sizeFactor: vm.scale
        translation: vm.translation
        translationColor: vm.translationColor
        upcoming: vm.neighbours
        visible: !vm.blackout && vm.hasAyah
    }

    Item {
        anchors.fill: parent
        objectName: "present-black"
        visible: vm.blackout
    }

    // The desktop copy command copies the ayah shown. The target is the screen's one hover
    // region, so any pointer movement over it shows the controls.
    CitationTarget {
        anchors.fill: parent
        textFunction: () => vm.copyText()

        HoverHandler {
            onPointChanged: vm.reveal()
        }
    }

    PresentControls {
        anchors.right: parent.right
        anchors.rightMargin: Theme.space3
        anchors.top: parent.top
        anchors.topMargin: Theme.space3
        arabicColor: vm.arabicColor
        controlFill: vm.controlFill
        controlFillActive: vm.controlFillActive
        enabled: vm.controlsVisible
        opacity: vm.controlsVisible ? 1 : 0
        showTranslation: vm.showTranslation

        Behavior on opacity  {
            NumberAnimation {
                duration: Theme.animationDuration > 0 ? 250 : 0
            }
        }

        onLarger: {
            vm.reveal();
            vm.resize(0.1);
        }
        onLeave: vm.leave()
        onSmaller: {
            vm.reveal();
            vm.resize(-0.1);
        }
        onTheme: {
            vm.reveal();
            vm.nextTheme();
        }
        onTranslation: {
            vm.reveal();
            vm.toggleTranslation();
        }
    }
}
