import QtQuick
import Tavrel

// The small pieces the surah summary card and sheet share: the heading and the "not yet
// reviewed" note, each in the Arabic layout or the other one.
QtObject {
    // The heading's font: the Arabic label face in the Arabic layout, else the monospace capitals.
    function headingFont(text: string): font {
        return Theme.scriptFont(Theme.kicker, text);
    }

    // The note: upright in the Arabic layout (13 on a line of 1.6), else italic (12, 1.45).
    function unreviewedFont(arabicLayout: bool): font {
        const base = arabicLayout ? Theme.bodyMedium.font : Theme.bodySmall.font;
        return Qt.font({
                "family": base.family,
                "pixelSize": base.pixelSize * (arabicLayout ? 13 / 14 : 1),
                "weight": base.weight,
                "italic": !arabicLayout
            });
    }
}
