import QtQuick
import Tavrel

// One icon of the Material Icons set by its name ("search", "close", "arrow_back", "menu_book",
// ...), outlined unless `filled`, in `color` on a square of `size` pixels. In a right-to-left
// layout an icon that points along the line of text (arrows, back, next) is mirrored. Purely
// decorative for screen readers: the control that holds it carries the label.
Item {
    id: root

    property string name
    property bool filled: false
    property real size: Theme.iconSize
    property color color: Theme.text
    readonly property bool mirrored: LayoutMirroring.enabled && Icons.isDirectional(name)

    implicitHeight: size
    implicitWidth: size

    Text {
        id: glyph

        anchors.centerIn: parent
        color: root.color
        font: Icons.font(root.filled, root.size)
        horizontalAlignment: Text.AlignHCenter
        text: Icons.glyph(root.name)
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter

        transform: Scale {
            origin.x: glyph.width / 2
            xScale: root.mirrored ? -1 : 1
        }

        Accessible.ignored: true
    }

    Accessible.ignored: true
}
