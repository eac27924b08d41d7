import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A news picture at 16:9 from the network: a tinted panel while it loads (with a small spinner
// when `spinner`), a broken-picture symbol when it fails, and an article symbol when there is no
// address at all (`placeholder`).
Rectangle {
    id: root

    property string source
    property bool spinner: false
    property bool placeholder: false

    clip: true
    color: Theme.highestContainer
    implicitHeight: width * 9 / 16

    Image {
        id: picture

        anchors.fill: parent
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        source: root.source
        sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
        visible: status === Image.Ready

        Accessible.ignored: true
    }

    BusyIndicator {
        anchors.centerIn: parent
        height: Theme.iconSize
        running: root.spinner && picture.status === Image.Loading
        visible: running
        width: Theme.iconSize
    }

    Icon {
        anchors.centerIn: parent
        color: Theme.muted
        name: picture.status === Image.Error ? "broken_image" : "article"
        size: Theme.iconSizeMedium
        visible: picture.status === Image.Error || (root.source === "" && root.placeholder)
    }
}
