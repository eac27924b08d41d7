pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Auto-scroll's controls over the reader: five speed dots in a pill and the play/pause button. A
// dot stores its pace (a running scroll restarts at it); a long press on the button asks for the
// exact pace. In khatam mode they stand in a column in the pane's corner, the button a small pill.
Grid {
    id: controls

    required property AutoScroller scroller
    // The stored pace.
    property int pace: 40
    property bool vertical: false
    property bool mushaf: AppSettings.quranMushafView
    readonly property var ladder: scroller.ladder(mushaf)
    readonly property int level: scroller.level(pace, mushaf)
    // The gap between the dots and the button.
    readonly property real controlGap: 10

    signal speedRequested

    columns: vertical ? 1 : 2
    horizontalItemAlignment: Grid.AlignRight
    spacing: controlGap
    verticalItemAlignment: Grid.AlignVCenter

    Rectangle {
        id: pill

        // The dots and their gaps: 12-pixel dots 8 apart, inside the pill's padding.
        readonly property real dot: 12
        readonly property real gap: 8
        readonly property real pad: Theme.space2

        border.color: Theme.outline
        color: Theme.surface
        height: controls.vertical ? dots.implicitHeight + 2 * pad : dot + 2 * pad + Theme.space2
        radius: Math.min(width, height) / 2
        width: controls.vertical ? dot + 2 * pad + Theme.space2 : dots.implicitWidth + 2 * pad

        Grid {
            id: dots

            anchors.centerIn: parent
            columns: controls.vertical ? 1 : 5
            spacing: pill.gap

            Repeater {
                model: 5

                AbstractButton {
                    id: dotButton

                    required property int index
                    readonly property bool active: controls.level === index + 1

                    objectName: "autoscroll-dot-" + (index + 1)
                    activeFocusOnTab: true
                    height: pill.dot
                    width: pill.dot

                    Accessible.name: L10n.t("autoScrollCustomLabel").replace("{n}", L10n.number(controls.ladder[index]))
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: active
                    Keys.onReturnPressed: clicked()
                    Keys.onSpacePressed: clicked()
                    onClicked: controls.scroller.pickPace(controls.ladder[index])

                    // Taps land within 14 pixels of the dot's centre.
                    containmentMask: QtObject {
                        function contains(point: point): bool {
                            const dx = point.x - dotButton.width / 2;
                            const dy = point.y - dotButton.height / 2;
                            return dx * dx + dy * dy <= 14 * 14;
                        }
                    }

                    background: Rectangle {
                        border.color: dotButton.visualFocus ? Theme.focusRing : (dotButton.active ? Theme.goldControl : Theme.controlBorder)
                        border.width: dotButton.visualFocus ? 2 : 1
                        color: dotButton.active ? Theme.goldControl : "transparent"
                        radius: width / 2
                    }
                }
            }
        }
    }
    RoundButton {
        id: fab

        objectName: "auto-scroll-fab"
        focusPolicy: Qt.StrongFocus
        height: controls.vertical ? 40 : Theme.iconButtonSize + Theme.space2
        padding: 0
        radius: controls.vertical ? width / 2 : height / 2
        width: controls.vertical ? 32 : height

        Accessible.name: controls.scroller.running ? L10n.t("pause") : L10n.t("autoScrollSpeedTitle")
        onClicked: controls.scroller.toggle()
        onPressAndHold: controls.speedRequested()

        background: Rectangle {
            border.color: fab.visualFocus ? Theme.focusRing : "transparent"
            border.width: fab.visualFocus ? 2 : 0
            color: fab.hovered ? Theme.filledButtonHover : Theme.filledButtonBackground
            radius: fab.radius
        }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                color: Theme.filledButtonForeground
                name: controls.scroller.running ? "pause" : "play_arrow"
            }
        }
    }
}
