import QtQuick
import Tavrel

// The masjid display's phase panel: the heading (what comes, or the prayer in progress), the big
// line (the adhan time or the time to the iqamah; none during the prayer) and the small line.
// Centred in portrait, at the end edge in landscape; the whole panel shrinks to fit its box.
Item {
    id: panel

    required property MasjidDisplayModel model
    required property bool portrait
    required property real u

    readonly property int align: portrait ? Text.AlignHCenter : Text.AlignRight
    readonly property bool praying: model.phase === 2
    readonly property bool rtl: LayoutMirroring.enabled

    Column {
        id: lines

        anchors.verticalCenter: parent.verticalCenter
        scale: Math.min(1, panel.width / Math.max(1, implicitWidth), panel.height / Math.max(1, implicitHeight))
        spacing: panel.u
        transformOrigin: panel.portrait ? Item.Center : (panel.rtl ? Item.Left : Item.Right)
        x: panel.portrait ? (panel.width - width) / 2 : (panel.rtl ? 0 : panel.width - width)

        Text {
            x: panel.portrait ? (lines.width - width) / 2 : (panel.rtl ? 0 : lines.width - width)
            color: panel.model.highlight
            font: Theme.monoFont(2.4 * panel.u, Font.DemiBold, 2)
            horizontalAlignment: panel.align
            objectName: "masjid-phase-heading"
            text: panel.model.phaseHeading
            textFormat: Text.PlainText
        }
        Text {
            x: panel.portrait ? (lines.width - width) / 2 : (panel.rtl ? 0 : lines.width - width)
            color: panel.model.accent
            font: Theme.monoFont(11 * panel.u, Font.DemiBold)
            horizontalAlignment: panel.align
            lineHeight: 1
            objectName: "masjid-phase-big"
            text: Bidi.isolate(panel.model.phaseBig)
            textFormat: Text.PlainText
            visible: panel.model.phaseBig !== ""
        }
        Text {
            x: panel.portrait ? (lines.width - width) / 2 : (panel.rtl ? 0 : lines.width - width)
            color: panel.model.phaseSmallHighlighted ? panel.model.highlight : panel.model.text
            font.family: Theme.bodyLarge.font.family
            font.pixelSize: (panel.praying ? 4.5 : 3) * panel.u
            horizontalAlignment: panel.align
            objectName: "masjid-phase-small"
            text: panel.model.phaseSmall
            textFormat: Text.PlainText
        }
    }
}
