import QtQuick
import Tavrel

// A bordered, rounded card whose children stack top to bottom inside its padding; `tinted` gives
// it the selection fill and the accent border. Its height follows its content.
//   ContentCard { Kicker { text: L10n.t("ramadanVoluntary"); width: parent.width } ... }
Rectangle {
    property bool tinted: false
    property alias spacing: cardColumn.spacing
    default property alias contents: cardColumn.data

    border.color: tinted ? Theme.accentOutline : Theme.outline
    border.width: 1
    color: tinted ? Theme.selectedFill : "transparent"
    implicitHeight: cardColumn.implicitHeight + 2 * Theme.space5
    radius: Theme.cardRadius
    width: parent ? parent.width : 0

    Column {
        id: cardColumn

        spacing: Theme.space2
        width: parent.width - 2 * Theme.space5
        x: Theme.space5
        y: Theme.space5
    }
}
