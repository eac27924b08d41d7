pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The home's prayer board while the device stands half-folded: above the fold the clock, the
// dates, the place and the next prayer with its countdown; below it the six times of the day.
// Always dark. Below 560 pixels the times stand one under the other, else side by side. The
// close button emits `closeRequested()` (the tabletop switch then shows the dashboard).
Rectangle {
    id: board

    readonly property bool narrow: width < 560

    signal closeRequested

    color: Theme.boardGround
    objectName: "mosque-board"

    MosqueBoardModel {
        id: vm
    }

    // The clock: hours and minutes in gold, the seconds smaller, on one baseline.
    component ClockLine: Row {
        id: clockLine

        required property real size
        required property string clock
        required property string seconds

        // Hours, minutes, then seconds, in every language.
        layoutDirection: LayoutMirroring.enabled ? Qt.RightToLeft : Qt.LeftToRight
        spacing: size * 0.08

        Text {
            id: hm

            objectName: "mosque-board-clock"
            color: Theme.boardClock
            font: Theme.monoFont(clockLine.size, 600)
            lineHeight: 1
            text: clockLine.clock
            textFormat: Text.PlainText
        }

        Text {
            anchors.baseline: hm.baseline
            color: Theme.boardClockDim
            font: Theme.monoFont(clockLine.size * 0.32)
            text: clockLine.seconds
            textFormat: Text.PlainText
        }
    }

    // One prayer time, in a row (narrow) or a cell (wide).
    component BoardTime: Rectangle {
        id: slot

        required property string prayer
        required property string time
        required property bool isNext
        required property bool isPast
        required property bool isSunrise
        readonly property color ink: isNext ? Theme.boardTeal : (isPast || isSunrise) ? Theme.boardGrey : Theme.boardText

        border.color: isNext ? Theme.boardTeal : Theme.boardLine
        border.width: isNext ? 2 : 1
        color: isNext ? Theme.boardNextFill : "transparent"
        objectName: "mosque-board-" + prayer
        radius: Theme.cardRadius
    }

    component BoardRow: BoardTime {
        id: row

        readonly property real s: Math.max(14, Math.min(40, height * 0.55)) * (isSunrise ? 0.85 : 1)

        Text {
            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.right: rowTime.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            color: row.ink
            elide: Text.ElideRight
            font: Theme.labelFont(text, Math.max(11, Math.min(18, row.s * 0.5)), 600, 1.4, true)
            horizontalAlignment: Text.AlignLeft
            maximumLineCount: 1
            text: L10n.t(row.prayer)
            textFormat: Text.PlainText
        }

        Text {
            id: rowTime

            anchors.right: parent.right
            anchors.rightMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: row.ink
            font: Theme.monoFont(row.s)
            lineHeight: 1
            text: row.time
            textFormat: Text.PlainText
        }
    }

    component BoardCell: BoardTime {
        id: cell

        readonly property real s: Math.max(16, Math.min(56, height * 0.3)) * (isSunrise ? 0.8 : 1)

        Column {
            anchors.centerIn: parent
            spacing: cell.s * 0.15
            width: parent.width - 12

            Text {
                color: cell.ink
                elide: Text.ElideRight
                font: Theme.labelFont(text, Math.max(10, Math.min(16, cell.s * 0.34)), 600, 1.2, true)
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                text: L10n.t(cell.prayer)
                textFormat: Text.PlainText
                width: parent.width
            }

            Text {
                color: cell.ink
                font: Theme.monoFont(cell.s)
                fontSizeMode: Text.HorizontalFit
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1
                minimumPixelSize: 8
                text: cell.time
                textFormat: Text.PlainText
                width: parent.width
            }
        }
    }

    TabletopHalves {
        id: halves

        anchors.fill: parent

        upper: [
            Item {
                id: top

                anchors.fill: parent

                // Wide: clock, dates and place at the start; the next prayer at the end.
                Item {
                    id: wideTop

                    readonly property real c: Math.max(28, Math.min(140, top.height * 0.42))

                    anchors.fill: parent
                    anchors.margins: Theme.space5
                    visible: !board.narrow

                    Column {
                        anchors.left: parent.left
                        anchors.right: nextBlock.visible ? nextBlock.left : wideClose.left
                        anchors.rightMargin: Theme.space4
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space2

                        ClockLine {
                            anchors.left: parent.left
                            clock: vm.clock
                            seconds: vm.seconds
                            size: wideTop.c
                        }

                        Text {
                            color: Theme.boardText
                            elide: Text.ElideRight
                            font: Theme.scriptFont(Theme.bodyLarge, text)
                            horizontalAlignment: Text.AlignLeft
                            maximumLineCount: 2
                            text: vm.dateLine
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap
                        }

                        Text {
                            color: Theme.boardGrey
                            elide: Text.ElideRight
                            font: Theme.scriptFont(Theme.bodyMedium, text)
                            horizontalAlignment: Text.AlignLeft
                            maximumLineCount: 2
                            text: vm.locationLabel
                            textFormat: Text.PlainText
                            visible: text !== ""
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                    }

                    Column {
                        id: nextBlock

                        objectName: "mosque-board-next-block"
                        anchors.right: wideClose.left
                        anchors.rightMargin: Theme.space3
                        anchors.top: parent.top
                        spacing: Theme.space1
                        visible: vm.hasNext

                        Text {
                            anchors.right: parent.right
                            color: Theme.boardTeal
                            font: Theme.labelFont(text, 13, 500, 1.6, true)
                            text: L10n.t("boardNext") + " · " + (vm.nextPrayer === "" ? "" : L10n.t(vm.nextPrayer))
                            textFormat: Text.PlainText
                        }

                        Text {
                            objectName: "mosque-board-next"
                            anchors.right: parent.right
                            color: Theme.boardTeal
                            font: Theme.monoFont(Math.max(22, Math.min(64, wideTop.c * 0.5)))
                            lineHeight: 1
                            text: vm.nextTime
                            textFormat: Text.PlainText
                        }

                        Text {
                            anchors.right: parent.right
                            color: Theme.boardDim
                            font: Theme.monoFont(15)
                            text: L10n.t("boardIn").replace("{t}", Bidi.isolate(vm.countdown))
                            textFormat: Text.PlainText
                        }
                    }

                    TabletopCloseButton {
                        id: wideClose

                        anchors.right: parent.right
                        anchors.top: parent.top
                        iconColor: Theme.boardGrey

                        onClicked: board.closeRequested()
                    }
                }

                // Narrow: one centred column.
                Item {
                    id: narrowTop

                    readonly property real c: Math.max(28, Math.min(110, top.height * 0.3))

                    anchors.fill: parent
                    anchors.margins: Theme.space4
                    visible: board.narrow

                    Column {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space2

                        ClockLine {
                            anchors.horizontalCenter: parent.horizontalCenter
                            clock: vm.clock
                            seconds: vm.seconds
                            size: narrowTop.c
                        }

                        Text {
                            color: Theme.boardText
                            elide: Text.ElideRight
                            font: Theme.scriptFont(Theme.bodyMedium, text)
                            horizontalAlignment: Text.AlignHCenter
                            lineHeight: 1.3
                            maximumLineCount: 2
                            text: vm.dateLine
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap
                        }

                        Text {
                            color: Theme.boardGrey
                            elide: Text.ElideRight
                            font: Theme.scriptFont(Theme.bodyMedium, text)
                            horizontalAlignment: Text.AlignHCenter
                            maximumLineCount: 1
                            text: vm.locationLabel
                            textFormat: Text.PlainText
                            visible: text !== ""
                            width: parent.width
                        }

                        Text {
                            objectName: "mosque-board-next"
                            color: Theme.boardTeal
                            font: Theme.monoFont(13, 500, 1.6)
                            fontSizeMode: Text.HorizontalFit
                            horizontalAlignment: Text.AlignHCenter
                            minimumPixelSize: 8
                            text: (L10n.t("boardNext") + " · " + (vm.nextPrayer === "" ? "" : L10n.t(vm.nextPrayer))).toUpperCase() + "  " + vm.nextTime + "   " + L10n.t("boardIn").replace("{t}", Bidi.isolate(vm.countdown))
                            textFormat: Text.PlainText
                            visible: vm.hasNext
                            width: parent.width
                        }
                    }

                    TabletopCloseButton {
                        anchors.right: parent.right
                        anchors.top: parent.top
                        iconColor: Theme.boardGrey

                        onClicked: board.closeRequested()
                    }
                }
            }
        ]
        lower: [
            Item {
                id: bottomPane

                anchors.fill: parent
                anchors.margins: Theme.space3

                AbstractButton {
                    id: setLocation

                    objectName: "mosque-board-set-location"
                    anchors.centerIn: parent
                    hoverEnabled: true
                    implicitHeight: Theme.controlHeightLarge
                    implicitWidth: Math.min(bottomPane.width, setLocationRow.implicitWidth + 32)
                    visible: !vm.hasTimes

                    Accessible.name: L10n.t("boardNoLocation")
                    Accessible.role: Accessible.Button

                    background: Rectangle {
                        border.color: Theme.boardTeal
                        border.width: setLocation.visualFocus ? 2 : 0
                        color: setLocation.hovered ? Theme.boardNextFill : "transparent"
                        radius: Theme.cardRadius
                    }
                    // The content names its parts (ids), so it is built at once: intended.
                    // qmllint disable deferred-property-id
                    contentItem: Item {
                        Row {
                            id: setLocationRow

                            anchors.centerIn: parent
                            spacing: Theme.space2

                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.boardTeal
                                name: "place"
                                size: 20
                            }

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.boardTeal
                                font: Theme.scriptFont(Theme.bodyLarge, text)
                                text: L10n.t("boardNoLocation")
                            }
                        }
                    }

                    onClicked: AppRouter.go("/onboarding?step=location")
                }

                Column {
                    anchors.fill: parent
                    spacing: Theme.space2
                    visible: vm.hasTimes && board.narrow

                    Repeater {
                        model: board.narrow ? vm.cells : null

                        BoardRow {
                            height: (bottomPane.height - 5 * 6) / 6
                            width: bottomPane.width
                        }
                    }
                }

                Row {
                    anchors.fill: parent
                    spacing: Theme.space2
                    visible: vm.hasTimes && !board.narrow

                    Repeater {
                        model: board.narrow ? null : vm.cells

                        BoardCell {
                            height: bottomPane.height
                            width: (bottomPane.width - 5 * 8) / 6
                        }
                    }
                }
            }
        ]
    }
}
