import QtQuick
import Tavrel

// Arabic script by the reading settings: right-aligned, right to left, in the reading font (then
// "Amiri", then "serif"), at the Arabic text size × `sizeFactor`, each line `lineHeight` × size
// apart (a fixed height: a proportional one would multiply the font's own, much taller, line).
//   ArabicText { text: ayah.arabic; width: parent.width }
//   ArabicText { text: verse; sizeFactor: 0.85; color: Theme.muted }
// The three reading settings follow AppSettings unless a caller gives them (a preview of a font).
// Plain text only: the text is never read as markup.
Text {
    id: root

    property real arabicTextPx: AppSettings.arabicTextPx
    property string arabicFont: AppSettings.arabicFont
    property string lineSpacing: AppSettings.lineSpacing
    // A factor on the Arabic text size (0.85 in the study pane).
    property real sizeFactor: 1.0
    readonly property real pixelSize: ArabicStyles.drawnPx(arabicTextPx * sizeFactor)
    readonly property real lineFactor: ArabicStyles.lineHeightFor(lineSpacing)

    color: Theme.text
    font: ArabicStyles.textFont(arabicFont, pixelSize)
    horizontalAlignment: Text.AlignRight
    lineHeight: pixelSize * lineFactor
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    wrapMode: Text.Wrap

    LayoutMirroring.enabled: false
}
