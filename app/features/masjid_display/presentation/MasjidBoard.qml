pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The masjid display's board: the name and the date line, the clock, the phase panel, the QR
// block, the tomorrow label, the six prayers and the running text. Everything is measured in one
// unit u from the board's size (landscape: H / 100; portrait, taller than wide: W / 60; kept
// within 4 ... 14), so it fills a laptop or a television without scrolling; texts that "fit" only
// ever shrink.
Item {
    id: board

    required property MasjidDisplayModel model

    readonly property bool portrait: model.portrait(width, height)
    readonly property real u: model.unit(width, height)
    readonly property real gap: 2 * u
    readonly property real margin: (portrait ? 2 : 3) * u
    readonly property bool hasQr: model.qrSource !== "" && qrImage.status !== Image.Error
    readonly property bool hasText: model.runningText !== ""
    readonly property bool rtl: LayoutMirroring.enabled

    // Everything but the running text changes once a second at most. No layer: measured with the
    // running text (bench_masjid_board), compositing a full-window texture each frame costs more
    // than drawing these few texts and cells again.
    Item {
        id: still

        anchors.fill: parent

        // Header: the name (free width) and the date line at the end edge; in portrait one above the other.
        Text {
            id: nameText

            color: board.model.text
            elide: Text.ElideRight
            font.family: Theme.serifFamily
            font.pixelSize: (board.portrait ? 4 : 5) * board.u
            horizontalAlignment: Text.AlignLeft
            maximumLineCount: 1
            objectName: "masjid-name-text"
            text: board.model.name
            textFormat: Text.PlainText
            height: 1.35 * font.pixelSize
            verticalAlignment: Text.AlignVCenter
            x: board.rtl && !board.portrait ? board.width - board.margin - width : board.margin
            y: board.margin
            width: board.portrait ? board.width - 2 * board.margin : board.width - 2 * board.margin - dateText.width - board.gap
        }
        Text {
            id: dateText

            color: board.model.muted
            font.pixelSize: (board.portrait ? 2.2 : 2.4) * board.u
            fontSizeMode: Text.HorizontalFit
            horizontalAlignment: board.portrait ? Text.AlignLeft : Text.AlignRight
            maximumLineCount: 1
            minimumPixelSize: 6
            objectName: "masjid-date-line"
            text: board.model.dateLine
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            height: board.portrait ? 1.4 * font.pixelSize : nameText.height
            width: board.portrait ? board.width - 2 * board.margin : Math.min(implicitWidth, (board.width - 2 * board.margin) * 0.55)
            x: board.portrait || board.rtl ? board.margin : board.width - board.margin - width
            y: board.portrait ? nameText.y + nameText.height : board.margin
        }

        // The bottom, from below: running text (drawn last, outside the layer), the cells, the
        // tomorrow label.
        Item {
            id: cells

            readonly property real cellHeight: board.portrait ? 5.4 * board.u : 13.4 * board.u
            readonly property real spacing: board.portrait ? 0.8 * board.u : board.u

            height: board.portrait ? 6 * cellHeight + 5 * spacing : cellHeight
            width: board.width - 2 * board.margin
            x: board.margin
            y: (board.hasText ? marquee.y : board.height - board.margin) - board.u - height

            Repeater {
                model: board.model.cells

                MasjidCell {
                    required property int index

                    board: board.model
                    height: cells.cellHeight
                    portrait: board.portrait
                    u: board.u
                    width: board.portrait ? cells.width : (cells.width - 5 * cells.spacing) / 6
                    x: board.portrait ? 0 : (board.rtl ? cells.width - width - index * (width + cells.spacing) : index * (width + cells.spacing))
                    y: board.portrait ? index * (height + cells.spacing) : 0
                }
            }
        }
        Text {
            id: tomorrowLabel

            color: board.model.highlight
            font: Theme.monoFont(1.9 * board.u, Font.DemiBold, 2)
            horizontalAlignment: Text.AlignLeft
            objectName: "masjid-day-tomorrow"
            text: L10n.t("masjidTomorrow").toUpperCase()
            textFormat: Text.PlainText
            visible: board.model.showsTomorrow
            width: cells.width
            x: board.margin
            y: cells.y - board.u - height
        }

        // The main part: clock and phase (and the QR block), taking the height left.
        Item {
            id: main

            readonly property real qrSide: (board.portrait ? 16 : 22) * board.u
            // Portrait: clock, phase and QR share the height 3 : 2 : 3; landscape: the width 3 : 2 and
            // the QR block at its own width.
            readonly property real parts: board.hasQr ? 8 : 5
            readonly property real qrBoxHeight: board.portrait ? height * 3 / parts : height
            // In portrait a clock held back by the width leaves part of its three parts empty: that
            // height goes to the phase panel below it.
            readonly property real clockShare: height * 3 / parts
            readonly property real clockNeeds: clockRow.implicitHeight * Math.min(1, width / Math.max(1, clockRow.implicitWidth))
            readonly property real clockHeight: board.portrait ? Math.min(clockShare, clockNeeds) : height

            x: board.margin
            y: dateText.y + dateText.height + board.gap
            width: board.width - 2 * board.margin
            height: Math.max(0, (board.model.showsTomorrow ? tomorrowLabel.y : cells.y) - board.gap - y)

            Item {
                id: clockBox

                height: main.clockHeight
                width: board.portrait ? main.width : (main.width - (board.hasQr ? qrBlock.width + board.gap : 0) - board.gap) * 3 / 5
                x: board.portrait || !board.rtl ? 0 : main.width - width

                Row {
                    id: clockRow

                    anchors.verticalCenter: parent.verticalCenter
                    // A time reads left to right in every language: the seconds follow the minutes.
                    LayoutMirroring.enabled: false
                    scale: Math.min(1, clockBox.width / Math.max(1, implicitWidth), clockBox.height / Math.max(1, implicitHeight))
                    spacing: board.u
                    transformOrigin: board.portrait ? Item.Center : (board.rtl ? Item.Right : Item.Left)
                    x: board.portrait ? (clockBox.width - width) / 2 : (board.rtl ? clockBox.width - width : 0)

                    Text {
                        id: clockText

                        color: board.model.accent
                        font: Theme.monoFont(24 * board.u, Font.DemiBold)
                        lineHeight: 1
                        objectName: "masjid-clock"
                        text: board.model.clock
                        textFormat: Text.PlainText
                    }
                    Text {
                        anchors.baseline: clockText.baseline
                        color: board.model.secondsColor
                        font: Theme.monoFont(8 * board.u)
                        objectName: "masjid-seconds"
                        text: board.model.seconds
                        textFormat: Text.PlainText
                    }
                }
            }
            MasjidPhase {
                height: board.portrait ? main.height * 2 / main.parts + main.clockShare - main.clockHeight : main.height
                model: board.model
                portrait: board.portrait
                u: board.u
                width: board.portrait ? main.width : (main.width - (board.hasQr ? qrBlock.width + board.gap : 0) - board.gap) * 2 / 5
                x: board.portrait ? 0 : (board.rtl ? main.width - clockBox.width - board.gap - width : clockBox.width + board.gap)
                y: board.portrait ? clockBox.height : 0
            }
            Column {
                id: qrBlock

                objectName: "masjid-qr"
                scale: Math.min(1, main.qrBoxHeight / Math.max(1, implicitHeight))
                transformOrigin: board.portrait ? Item.Center : (board.rtl ? Item.Left : Item.Right)
                spacing: board.u
                visible: board.hasQr
                width: main.qrSide
                x: board.portrait ? (main.width - width) / 2 : (board.rtl ? 0 : main.width - width)
                y: board.portrait ? main.height - main.qrBoxHeight + (main.qrBoxHeight - height) / 2 : (main.height - height) / 2

                Text {
                    color: board.model.muted
                    font: Theme.monoFont(1.8 * board.u, Font.DemiBold, 2)
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t("masjidInfaq").toUpperCase()
                    textFormat: Text.PlainText
                    width: parent.width
                }
                Rectangle {
                    color: Theme.qrPaper
                    height: width
                    radius: board.u
                    width: main.qrSide

                    Image {
                        id: qrImage

                        anchors.fill: parent
                        anchors.margins: board.u
                        asynchronous: true
                        cache: false
                        fillMode: Image.PreserveAspectFit
                        // Decoded at the size shown, so a huge picture costs no more than a small one.
                        source: board.model.qrSource
                        sourceSize.height: Math.ceil(height)
                        sourceSize.width: Math.ceil(width)
                    }
                }
            }
        }
    }

    MasjidMarquee {
        id: marquee

        color: board.model.text
        font.family: Theme.bodyLarge.font.family
        font.pixelSize: 2.6 * board.u
        height: 4 * board.u
        text: board.model.runningText
        visible: board.hasText
        width: board.width
        y: board.height - height
    }
}
