import QtQuick
import Tavrel

// One prayer of the masjid display: the name, the adhan time and the iqamah time. A column in
// landscape; in portrait a row of three equal parts (name at the start, iqamah and time at the
// end). The board's prayer is outlined, and filled on the day the board counts down to.
Rectangle {
    id: cell

    required property MasjidDisplayModel board
    required property string prayer
    required property string label
    required property string time
    required property string iqamahLine
    required property bool current
    required property bool marked
    required property bool sunrise
    required property bool portrait
    required property real u

    // The grey reads on the cells, not on the current cell's teal fill: there the words are in the
    // text colour.
    readonly property color quiet: current ? board.text : board.muted

    border.color: marked ? board.highlight : "transparent"
    border.width: Theme.strokeBold
    color: current ? board.currentFill : board.surface
    objectName: "masjid-time-" + prayer
    radius: 1.2 * u

    Text {
        id: name

        color: cell.quiet
        elide: Text.ElideRight
        font: Theme.monoFont(2.2 * cell.u, Font.Medium, 1.5)
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: cell.portrait ? Text.AlignLeft : Text.AlignHCenter
        maximumLineCount: 1
        minimumPixelSize: 6
        text: cell.label
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        height: cell.portrait ? cell.height : 2.8 * cell.u
        width: cell.portrait ? (cell.width - 4 * cell.u) / 3 : cell.width - 2 * cell.u
        x: cell.portrait ? (LayoutMirroring.enabled ? cell.width - width - 1.5 * cell.u : 1.5 * cell.u) : cell.u
        y: cell.portrait ? 0 : (cell.height - 11.4 * cell.u) / 2
    }
    Text {
        id: clock

        color: cell.sunrise ? cell.quiet : cell.board.text
        font: Theme.monoFont((cell.portrait ? 3.8 : 5.2) * cell.u, Font.DemiBold)
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: cell.portrait ? Text.AlignRight : Text.AlignHCenter
        maximumLineCount: 1
        minimumPixelSize: 8
        objectName: "masjid-time-" + cell.prayer + "-time"
        text: Bidi.isolate(cell.time)
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        height: cell.portrait ? cell.height : 6 * cell.u
        width: cell.portrait ? (cell.width - 4 * cell.u) / 3 - 2 * cell.u : cell.width - 2 * cell.u
        x: cell.portrait ? (LayoutMirroring.enabled ? 1.5 * cell.u : cell.width - width - 1.5 * cell.u) : cell.u
        y: cell.portrait ? 0 : name.y + name.height
    }
    Text {
        color: cell.quiet
        elide: Text.ElideRight
        font.family: Theme.bodyLarge.font.family
        font.pixelSize: 1.9 * cell.u
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: cell.portrait ? Text.AlignRight : Text.AlignHCenter
        maximumLineCount: 1
        minimumPixelSize: 6
        objectName: "masjid-time-" + cell.prayer + "-iqamah"
        text: cell.iqamahLine
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        height: cell.portrait ? cell.height : 2.6 * cell.u
        width: cell.portrait ? (cell.width - 4 * cell.u) / 3 : cell.width - 2 * cell.u
        x: cell.portrait ? (cell.width - width) / 2 : cell.u
        y: cell.portrait ? 0 : clock.y + clock.height
    }
}
