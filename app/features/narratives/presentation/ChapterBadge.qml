import QtQuick
import Tavrel

// A seerah chapter's number in a small box: monospace, in the primary colour on a faint fill.
Rectangle {
    id: badge

    property string number

    border.color: Theme.accentOutline
    border.width: 1
    color: Theme.accentChip
    implicitHeight: label.implicitHeight + Theme.space2
    implicitWidth: label.implicitWidth + 2 * Theme.space2
    radius: Theme.radiusSmall

    Text {
        id: label

        anchors.centerIn: parent
        color: Theme.primary
        font: Theme.monoFont(12, 600)
        text: L10n.digits(badge.number)
        textFormat: Text.PlainText
    }
}
