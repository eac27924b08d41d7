import QtQuick
import Tavrel

// A short message at the bottom of a screen ("Saved.", "Copied to clipboard"): show(text) puts it
// up for `duration` milliseconds; a new message replaces the one showing. Announced to screen
// readers as an alert.
Rectangle {
    id: bar

    property int duration: 4000

    function show(message: string) {
        label.text = message;
        visible = message !== "";
        hideTimer.restart();
    }

    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: Theme.space6
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    color: Theme.snackBar
    height: label.implicitHeight + 20
    radius: Theme.cardRadius
    visible: false
    width: Math.min(label.implicitWidth + 32, (parent ? parent.width : 400) - 32)
    z: 10

    Accessible.name: label.text
    Accessible.role: Accessible.AlertMessage

    Text {
        id: label

        anchors.centerIn: parent
        color: Theme.snackBarText
        elide: Text.ElideRight
        font: Theme.bodyMedium.font
        maximumLineCount: 3
        textFormat: Text.PlainText
        width: Math.min(implicitWidth, bar.width - 32)
        wrapMode: Text.Wrap
    }

    Timer {
        id: hideTimer

        interval: bar.duration

        onTriggered: bar.visible = false
    }
}
