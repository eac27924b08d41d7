pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavrel

// The quick panel ("/quick"): Hijri date, next prayer with its countdown, today's five times,
// the qibla bearing and the recitation bar.
Rectangle {
    id: screen

    color: Theme.canvas

    QuickPanelModel {
        id: vm
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        CompactHeader {
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.controlHeightLarge
            text: vm.hijriDate
        }

        Item {
            Layout.fillHeight: true
            Layout.fillWidth: true
            visible: !vm.hasPlace

            Text {
                objectName: "quick-set-location"
                anchors.centerIn: parent
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("setLocationPrompt")
                width: parent.width - 32
                wrapMode: Text.Wrap
            }
        }

        Flickable {
            Layout.fillHeight: true
            Layout.fillWidth: true
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: content.implicitHeight
            visible: vm.hasPlace

            Column {
                id: content

                spacing: Theme.space1
                width: parent.width - 32
                x: 16

                Text {
                    objectName: "quick-next-name"
                    color: Theme.text
                    font: Theme.headlineMedium.font
                    horizontalAlignment: Text.AlignLeft
                    text: vm.nextName
                    textFormat: Text.PlainText
                    width: parent.width
                }

                Flow {
                    spacing: Theme.space2
                    width: parent.width

                    Text {
                        id: nextTime

                        color: Theme.primary
                        font: Theme.displayMedium.font
                        text: Bidi.isolate(vm.nextTime)
                        textFormat: Text.PlainText
                    }

                    Text {
                        objectName: "quick-next-in"
                        color: Theme.muted
                        font: Theme.bodySmall.font
                        height: nextTime.height
                        text: vm.nextIn
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignBottom
                    }
                }

                Item {
                    height: Theme.space2
                    width: 1
                }

                Repeater {
                    model: vm.rows

                    RowLayout {
                        id: prayerRow

                        required property string prayer
                        required property string name
                        required property string time
                        required property bool next

                        objectName: "quick-time-" + prayer
                        height: Theme.controlHeightSmall
                        width: parent ? parent.width : 0

                        Text {
                            Layout.fillWidth: true
                            color: Theme.text
                            font.bold: prayerRow.next
                            font.family: Theme.bodyLarge.font.family
                            font.pixelSize: Theme.bodyLarge.font.pixelSize
                            horizontalAlignment: Text.AlignLeft
                            text: prayerRow.name
                            textFormat: Text.PlainText
                        }

                        Text {
                            color: Theme.text
                            font: Theme.monoFont(Theme.bodyLarge.font.pixelSize, prayerRow.next ? Font.Bold : Font.Normal, 0)
                            text: Bidi.isolate(prayerRow.time)
                            textFormat: Text.PlainText
                        }
                    }
                }

                Item {
                    height: Theme.space2
                    width: 1
                }

                Row {
                    objectName: "quick-qibla"
                    spacing: Theme.space2

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.muted
                        name: "explore"
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.muted
                        font: Theme.bodyMedium.font
                        text: vm.qibla
                        textFormat: Text.PlainText
                    }
                }
            }
        }

        AudioMiniPlayer {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            padBottom: false
        }
    }
}
