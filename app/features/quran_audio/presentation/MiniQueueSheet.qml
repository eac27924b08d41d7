pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavrel

// The queue sheet: "Up next" with the queue's length and a close button, then one row per queue
// item (the current one marked, an equaliser while it plays), tap to jump, remove, drag to
// reorder. It stays open and follows the published playback.
BottomSheet {
    id: sheet

    readonly property real headerHeight: 48

    marginBottom: 8
    marginLeft: 8
    marginRight: 8
    marginTop: 0
    maxExtent: 0.92
    minExtent: 0.3
    openingExtent: 0.6

    AudioMiniPlayerModel {
        id: vm
    }

    RowLayout {
        height: sheet.headerHeight
        spacing: Theme.space2
        width: parent.width

        Icon {
            Layout.leftMargin: Theme.space3
            color: Theme.primary
            name: "queue_music"
        }

        Text {
            Layout.fillWidth: true
            color: Theme.text
            elide: Text.ElideRight
            font: Theme.scriptFont(Theme.sheetTitle, text)
            horizontalAlignment: Text.AlignLeft
            text: L10n.t("upNextN").replace("{n}", Bidi.isolate(L10n.number(vm.queueLength)))
            textFormat: Text.PlainText
        }

        HeaderIconButton {
            objectName: "mini-queue-close"
            iconName: "close"
            label: L10n.t("closeSheet")

            onClicked: sheet.close()
        }
    }

    ReorderableList {
        id: list

        objectName: "mini-queue-list"
        height: Math.max(96, sheet.windowHeight * sheet.extent - sheet.handleHeight - sheet.headerHeight - sheet.marginBottom)
        model: vm.queue
        width: parent.width

        delegate: ItemDelegate {
            id: row

            required property int index
            required property string key
            required property int surah
            required property int ayah
            required property string name
            required property int ayahCount
            required property bool current
            required property bool rowPlaying

            objectName: key
            height: Theme.listRowHeightLarge
            width: ListView.view ? ListView.view.width : 0
            z: list.dragIndex === index ? 2 : 1

            Accessible.name: name
            transform: Translate {
                y: list.shiftFor(row.index)
            }

            onClicked: vm.jumpToIndex(index)

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: row.visualFocus ? 2 : 0
                color: row.current ? Theme.highlight : list.dragIndex === row.index ? Theme.surface : row.hovered ? Theme.splash : "transparent"
                radius: Theme.radiusControl
            }
            contentItem: RowLayout {
                spacing: Theme.space2

                Item {
                    Layout.preferredHeight: Theme.controlHeightSmall
                    Layout.preferredWidth: Theme.controlHeightSmall

                    Icon {
                        anchors.centerIn: parent
                        color: Theme.primary
                        name: "equalizer"
                        visible: row.current && row.rowPlaying
                    }

                    Text {
                        anchors.centerIn: parent
                        color: row.current ? Theme.primary : Theme.muted
                        font: Theme.monoFont(Theme.bodyMedium.font.pixelSize, Font.Medium, 0)
                        text: L10n.number(row.index + 1)
                        textFormat: Text.PlainText
                        visible: !(row.current && row.rowPlaying)
                    }
                }

                Column {
                    Layout.fillWidth: true

                    Text {
                        color: Theme.text
                        elide: Text.ElideRight
                        font.family: Theme.bodyLarge.font.family
                        font.pixelSize: Theme.bodyLarge.font.pixelSize
                        font.weight: row.current ? Font.Bold : Font.Normal
                        horizontalAlignment: Text.AlignLeft
                        text: row.name
                        textFormat: Text.PlainText
                        width: parent.width
                    }

                    Text {
                        color: Theme.muted
                        elide: Text.ElideRight
                        font: Theme.bodySmall.font
                        horizontalAlignment: Text.AlignLeft
                        text: row.ayah > 0 ? L10n.t("a11yAyahN").replace("{n}", Bidi.isolate(L10n.number(row.ayah))) : L10n.ayahCount(row.ayahCount)
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                }

                HeaderIconButton {
                    objectName: "remove-" + row.key
                    iconName: "remove_circle_outline"
                    label: L10n.t("remove")

                    onClicked: vm.removeAt(row.index)
                }

                ReorderHandle {
                    index: row.index
                    list: list
                    row: row
                }
            }
        }

        onReordered: (from, to) => vm.reorder(from, to)
    }
}
