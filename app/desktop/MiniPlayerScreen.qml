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

            // Nothing loaded: the note, and an offer to recite the surah last read.
            Column {
                anchors.centerIn: parent
                spacing: Theme.space3
                visible: !vm.loaded
                width: parent.width - 2 * Theme.space4

                Text {
                    objectName: "mini-nothing"
                    color: Theme.muted
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t("miniNothingPlaying")
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                AppButton {
                    objectName: "mini-start"
                    anchors.horizontalCenter: parent.horizontalCenter
                    compact: true
                    iconName: "play_arrow"
                    kind: "tonal"
                    text: L10n.t("miniStartRecitation").replace("{surah}", vm.offerName)
                    width: Math.min(implicitWidth, parent.width)
                    onClicked: vm.startRecitation()
                }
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
