import QtQuick

// The running text along the bottom of the masjid display: standing in the middle when it fits the
// band, else crossing it once every 20 s from just beyond the end edge to just beyond the start.
// The text is laid out once (on a change of text, font or width); only its position moves.
Item {
    id: band

    property alias text: label.text
    property alias color: label.color
    property alias font: label.font
    // 0 ... 1 over each 20-s run.
    property real progress
    readonly property bool scrolls: label.implicitWidth > width

    clip: true

    NumberAnimation on progress  {
        duration: 20000
        from: 0
        loops: Animation.Infinite
        running: band.scrolls && band.visible
        to: 1
    }

    Text {
        id: label

        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideNone
        maximumLineCount: 1
        objectName: "masjid-running-text"
        textFormat: Text.PlainText
        width: implicitWidth
        // Laid out from the band's left edge, shifted by W - (w + W)·t; centred when it fits.
        x: band.scrolls ? band.width - (implicitWidth + band.width) * band.progress : (band.width - implicitWidth) / 2
    }
}
