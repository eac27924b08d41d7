pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The library: every pack of the catalogue grouped by kind, narrowed by the chips under the title,
// each a tile that downloads, updates or removes its pack. Removal asks first; a failed download
// shows on its tile and as a message at the bottom of the window.
ScreenBase {
    id: root

    title: L10n.t("library")
    status: vm.status === "ready" || vm.status === "empty" ? "ready" : vm.status
    errorIcon: "cloud_off"
    errorText: vm.error
    retryable: true

    onRetry: vm.refresh()

    actions: [
        HeaderIconButton {
            objectName: "library-refresh"
            iconName: "refresh"
            label: L10n.t("refresh")
            onClicked: vm.refresh()
        }
    ]

    LibraryScreenModel {
        id: vm

        onMessage: text => RootMessenger.show(text, 4000)
    }

    ConfirmDialog {
        id: confirmRemove

        property string packId

        confirmName: "library-remove-ok"
        confirmText: L10n.t("remove")
        destructive: true
        title: L10n.t("remove")
    }

    function askRemove(packId: string) {
        confirmRemove.packId = packId;
        confirmRemove.body = vm.titleOf(packId);
        confirmRemove.ask().then(ok => {
                if (ok)
                    vm.remove(packId);
            });
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space3
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space2

            Flow {
                objectName: "library-chips"
                spacing: Theme.space2
                width: parent.width

                Repeater {
                    model: vm.filters

                    delegate: ChoiceChip {
                        id: chip

                        required property string chipKey
                        required property string chipLabel
                        required property bool chipSelected

                        objectName: "library-filter-" + chip.chipKey
                        selected: chip.chipSelected
                        showCheck: false
                        text: chip.chipLabel

                        onClicked: vm.setFilter(chip.chipKey)
                    }
                }
            }

            Text {
                objectName: "library-empty"
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("libraryEmpty")
                textFormat: Text.PlainText
                topPadding: Theme.space8
                visible: vm.status === "empty"
                width: parent.width
                wrapMode: Text.Wrap
            }

            Repeater {
                model: vm.groups

                delegate: Column {
                    id: group

                    required property int kind
                    required property string heading
                    required property var tiles

                    objectName: "library-group-" + group.kind
                    spacing: Theme.space2
                    topPadding: Theme.space2
                    width: page.width

                    Kicker {
                        text: group.heading.toUpperCase()
                        width: parent.width
                    }

                    Repeater {
                        model: group.tiles

                        delegate: PackTile {
                            id: packTile

                            width: group.width

                            onClicked: {
                                if (packTile.status === "notDownloaded")
                                    vm.download(packTile.packId);
                            }
                            onRemoveRequested: root.askRemove(packTile.packId)
                            onUpdateRequested: vm.download(packTile.packId)
                        }
                    }
                }
            }
        }
    }
}
