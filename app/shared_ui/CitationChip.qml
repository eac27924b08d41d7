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
    readonly property color ink: Theme.citationInk
    readonly property color dotColor: Theme.accent

    signal opened(string location)

    border.color: activeFocus ? Theme.focusRing : Theme.citationBorder
    border.width: activeFocus ? 2 : 1
    color: Theme.citationFill
    implicitHeight: label.implicitHeight + 8
    // The dot, the label and their margins, as the anchors below place them.
    implicitWidth: Math.min(root.maximumWidth, Theme.space2 + Theme.bulletSize + Theme.space2 + Math.ceil(label.implicitWidth) + Theme.space2)
    radius: Theme.radiusSmall
    activeFocusOnTab: tappable

    Keys.onReturnPressed: activate()
    Keys.onSpacePressed: activate()

    Rectangle {
        id: dot

        anchors.left: parent.left
        anchors.leftMargin: Theme.space2
        anchors.verticalCenter: parent.verticalCenter
        color: root.dotColor
        height: Theme.bulletSize
        radius: height / 2
        width: Theme.bulletSize
    }

    Text {
        id: label

        anchors.left: dot.right
        anchors.leftMargin: Theme.space2
        anchors.right: parent.right
        anchors.rightMargin: Theme.space2
        anchors.verticalCenter: parent.verticalCenter
        // A chip held to its maximum width shows the start of a long reference; the whole of it
        // is its accessible name.
        readonly property bool preview: true

        color: root.ink
        elide: Text.ElideRight
        font: Theme.scriptFont(Theme.citationLabel, text)
        maximumLineCount: 1
        text: Citations.shown(root.text, L10n.language).toUpperCase()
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

    Accessible.name: Citations.shown(root.text, L10n.language)
    Accessible.role: root.tappable ? Accessible.Link : Accessible.StaticText
    Accessible.onPressAction: root.activate()
}
