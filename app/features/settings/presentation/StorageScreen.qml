pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// What the installed content packs take on disk: the total, then one line per pack. Read once when
// the screen opens: a progress ring while it runs, an error note when it failed.
ScreenBase {
    id: screen

    objectName: "storage-screen"
    title: L10n.t("storage")

    StorageScreenModel {
        id: vm
    }

    BusyIndicator {
        objectName: "storage-loading"
        anchors.centerIn: parent
        running: vm.loading
        visible: vm.loading
    }

    Column {
        anchors.centerIn: parent
        spacing: Theme.space3
        visible: !vm.loading && vm.error !== ""
        width: Math.min(parent.width - 48, 420)

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.muted
            name: "error_outline"
            size: 40
        }

        Text {
            objectName: "storage-error"
            color: Theme.muted
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignHCenter
            text: L10n.t("screenError")
            width: parent.width
            wrapMode: Text.Wrap
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        visible: !vm.loading && vm.error === ""
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + 40
        contentWidth: width

        Column {
            id: page

            spacing: Theme.space3
            width: flick.width - 32
            x: 16
            y: 8

            Item {
                height: Math.max(48, totalLabel.implicitHeight + 16)
                width: parent.width

                Text {
                    id: totalLabel

                    anchors.left: parent.left
                    anchors.right: totalValue.left
                    anchors.rightMargin: Theme.space3
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.text
                    font: Theme.titleMedium.font
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("totalUsed")
                    wrapMode: Text.Wrap
                }

                Text {
                    id: totalValue

                    objectName: "storage-total"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.text
                    font: Theme.monoFont(14, 500)
                    text: Bidi.isolate(vm.total)
                    textFormat: Text.PlainText
                }
            }

            Rectangle {
                color: Theme.border
                height: 1
                width: parent.width
            }

            Text {
                objectName: "storage-empty"
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("libraryEmpty")
                topPadding: Theme.space6
                visible: vm.packs.count === 0
                width: parent.width
                wrapMode: Text.Wrap
            }

            Kicker {
                text: L10n.t("installedPacks").toUpperCase()
                visible: vm.packs.count > 0
                width: parent.width
            }

            Repeater {
                model: vm.packs

                delegate: Item {
                    id: pack

                    required property string packId
                    required property string size
                    required property string subtitle

                    height: Math.max(52, texts.implicitHeight + 16)
                    width: page.width

                    Column {
                        id: texts

                        anchors.left: parent.left
                        anchors.right: size.left
                        anchors.rightMargin: Theme.space3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceHalf

                        Text {
                            color: Theme.text
                            elide: Text.ElideMiddle
                            font: Theme.monoFont(12, 500)
                            horizontalAlignment: Text.AlignLeft
                            text: pack.packId
                            textFormat: Text.PlainText
                            width: parent.width
                        }

                        Text {
                            color: Theme.muted
                            elide: Text.ElideRight
                            font: Theme.bodySmall.font
                            horizontalAlignment: Text.AlignLeft
                            text: Bidi.isolate(pack.subtitle)
                            textFormat: Text.PlainText
                            width: parent.width
                        }
                    }

                    Text {
                        id: size

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        font: Theme.monoFont(12)
                        text: Bidi.isolate(pack.size)
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }
}
