pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// A pill of a few segments for picking one value. It keeps no selection of its own: a tap reports
// the segment's value through `selected` (also when it is already the selected one) and the
// caller passes the new `value` back. Options are objects { value, label }. With keyboard focus the
// arrow keys pick the neighbouring segment (in reading order); labels shrink before they are cut.
Rectangle {
    id: root

    property var options: []
    property var value
    readonly property int selectedIndex: Segmented.indexOf(options, value)
    readonly property real segmentWidth: Segmented.segmentWidth(width, options.length)
    readonly property bool mirrored: LayoutMirroring.enabled
    readonly property color gold: Theme.gold

    signal selected(var value)

    function step(delta) {
        if (options.length === 0)
            return;
        const from = selectedIndex < 0 ? (delta > 0 ? -1 : options.length) : selectedIndex;
        const to = Math.max(0, Math.min(options.length - 1, from + delta));
        if (to !== selectedIndex)
            selected(options[to].value);
    }

    activeFocusOnTab: true
    border.color: activeFocus ? Theme.focusRing : Theme.controlBorder
    border.width: activeFocus ? 2 : 1
    color: Theme.controlFill
    implicitHeight: Math.max(50, Theme.segmentLabel.font.pixelSize * 2 + 20)
    implicitWidth: Theme.cardMinWidth
    radius: height / 2

    Item {
        id: highlight

        // Left to right: 5 + max(index, 0) × segment width; mirrored for right-to-left layouts.
        // The index slides, so a change of width moves the pill at once and a new value glides.
        property real slidingIndex: Math.max(root.selectedIndex, 0)
        readonly property real ltrX: Segmented.highlightX(slidingIndex, root.segmentWidth)

        height: root.height - 10
        opacity: root.selectedIndex < 0 ? 0 : 1
        width: root.segmentWidth
        x: root.mirrored ? root.width - ltrX - root.segmentWidth : ltrX
        y: 5

        Behavior on slidingIndex  {
            NumberAnimation {
                duration: Theme.reduceMotion ? 0 : 220
                easing.type: Easing.OutCubic
            }
        }

        // A soft gold shadow two pixels below the pill.
        Repeater {
            model: 3

            Rectangle {
                required property int index

                anchors.fill: parent
                anchors.margins: -(index + 1) * 1.5
                anchors.topMargin: 2 - (index + 1) * 1.5
                anchors.bottomMargin: -2 - (index + 1) * 1.5
                color: Theme.goldGlow
                opacity: 1 - index * 0.29
                radius: height / 2
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: height / 2

            gradient: Gradient {
                GradientStop {
                    color: Theme.goldLight
                    position: 0
                }

                GradientStop {
                    color: Theme.gold
                    position: 1
                }
            }
        }
    }

    Row {
        anchors.fill: parent
        anchors.margins: Theme.space1

        Repeater {
            model: root.options

            Item {
                id: segment

                required property int index
                required property var modelData
                readonly property bool isSelected: index === root.selectedIndex

                height: parent.height
                width: root.segmentWidth

                // A label shrinks to fit its segment; a label of several words that still does not
                // fit takes two lines, broken between words only. Narrow segments keep less margin
                // and no extra letter spacing.
                Text {
                    readonly property real margin: segment.width < 72 ? Theme.space1 : Theme.space2

                    anchors.fill: parent
                    anchors.leftMargin: margin
                    anchors.rightMargin: margin
                    color: segment.isSelected ? Theme.onGold : Theme.segmentText
                    elide: Text.ElideRight
                    font.family: Theme.segmentLabel.font.family
                    font.letterSpacing: segment.width < 72 ? 0 : Theme.segmentLabel.font.letterSpacing
                    font.pixelSize: Theme.segmentLabel.font.pixelSize
                    font.weight: segment.isSelected ? 700 : 500
                    fontSizeMode: Text.HorizontalFit
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 0.9
                    maximumLineCount: 2
                    minimumPixelSize: Math.round(Theme.segmentLabel.font.pixelSize * (segment.width < 72 ? 0.55 : 0.65))
                    text: segment.modelData.label
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap

                    Behavior on color  {
                        ColorAnimation {
                            duration: Theme.reduceMotion ? 0 : 180
                        }
                    }
                }

                TapHandler {
                    onTapped: root.selected(segment.modelData.value)
                }

                Accessible.name: segment.modelData.label
                Accessible.role: Accessible.RadioButton
                Accessible.checked: segment.isSelected
                Accessible.onPressAction: root.selected(segment.modelData.value)
            }
        }
    }

    Keys.onLeftPressed: step(mirrored ? 1 : -1)
    Keys.onRightPressed: step(mirrored ? -1 : 1)
}
