import QtQuick
import Tavrel

// A source reference. With `tapAction` a tap runs it; otherwise a reference to a verse or a hadith
// collection opens it, and any other text is shown without a tap.
Rectangle {
    id: root

    property string text
    property var tapAction: null
    property real maximumWidth: Infinity
    // The location a tap opens (up to any "#"), or "" when the text names none.
    readonly property string route: Citations.resolve(text)
    readonly property bool tappable: typeof tapAction === "function" || route !== ""
    readonly property color ink: Theme.dark ? "#5EEAD4" : "#115E59"
    readonly property color dotColor: Theme.dark ? "#5EEAD4" : "#0F766E"

    signal opened(string location)

    border.color: Theme.dark ? Qt.rgba(0.369, 0.918, 0.831, 0.22) : "#E7E5E4"
    border.width: 1
    color: Theme.dark ? Qt.rgba(0.369, 0.918, 0.831, 0.08) : "#F5F5F4"
    implicitHeight: label.implicitHeight + 8
    implicitWidth: Math.min(root.maximumWidth, 8 + 5 + 6 + label.implicitWidth + 8)
    radius: 4

    Rectangle {
        id: dot

        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        color: root.dotColor
        height: 5
        radius: 2.5
        width: 5
    }

    Text {
        id: label

        anchors.left: dot.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        color: root.ink
        elide: Text.ElideRight
        font: Theme.labelFont(root.text, 10.5, 500, 0.2)
        maximumLineCount: 1
        text: root.text.toUpperCase()
        textFormat: Text.PlainText
    }

    HoverHandler {
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        enabled: root.tappable
    }

    TapHandler {
        enabled: root.tappable
        onTapped: root.activate()
    }

    function activate() {
        const action = root.tapAction;
        if (typeof action === "function") {
            action();
            return;
        }
        if (route === "")
            return;
        const location = Citations.pushLocation(route);
        root.opened(location);
        Citations.open(route);
    }

    Accessible.name: root.text
    Accessible.role: root.tappable ? Accessible.Link : Accessible.StaticText
    Accessible.onPressAction: root.activate()
}
