import QtQuick
import QtQuick.Layouts
import Tavrel

// The mini player window ("/mini"): the recitation bar alone, or a note when nothing is loaded.
Rectangle {
    id: screen

    color: Theme.canvas

    AudioMiniPlayerModel {
        id: vm
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CompactHeader {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.controlHeightLarge
            text: L10n.t("miniPlayer")
        }

        Item {
            Layout.fillHeight: true
            Layout.fillWidth: true

            Text {
                objectName: "mini-nothing"
                anchors.centerIn: parent
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("miniNothingPlaying")
                visible: !vm.loaded
                width: parent.width - 32
                wrapMode: Text.Wrap
            }

            AudioMiniPlayer {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                padBottom: false
                visible: vm.loaded
                width: parent.width
            }
        }
    }
}
