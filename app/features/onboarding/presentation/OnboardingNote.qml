import QtQuick
import Tavrel

// A short note on a setup page: an icon in the primary colour, then the text, top-aligned.
Item {
    id: note

    property string icon
    property string text

    implicitHeight: Math.max(20, label.implicitHeight)

    Accessible.name: note.text
    Accessible.role: Accessible.StaticText

    Icon {
        id: mark

        anchors.left: parent.left
        anchors.top: parent.top
        color: Theme.primary
        name: note.icon
        size: 20
    }

    Text {
        id: label

        anchors.left: mark.right
        anchors.leftMargin: Theme.space2
        anchors.right: parent.right
        anchors.top: parent.top
        color: Theme.text
        font: Theme.bodyLarge.font
        horizontalAlignment: Text.AlignLeft
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
}
