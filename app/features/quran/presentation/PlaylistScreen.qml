pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One playlist: the repeat-each chips and play, then its verses (label and Arabic line) in play
// order, reordered by their handles, removed by their close buttons; a tap plays from that verse.
// The verse being recited is marked in gold (every row of it). Rename and delete are in the menu.
// An id that matches no playlist (deleted, or a stale link) says so and leads to the playlists.
ScreenBase {
    id: root

    // The playlist's id (the route's "id").
    property string playlistId: ""
    readonly property bool found: store.currentFound
    readonly property var items: store.currentItems
    readonly property var repeatChoices: [1, 3, 5, 10]
    readonly property var arabicStyle: ArabicStyles.style(AppSettings.arabicTextPx, AppSettings.arabicFont, AppSettings.lineSpacing, 0.71, 1.8)
    // Rows are of one height (the list moves them by it): the label and two Arabic lines.
    readonly property real rowHeight: Math.ceil(28 + Theme.titleMedium.font.pixelSize * 1.5 + 2 * arabicStyle.lineAdvance)

    function shown(): bool {
        return root.visible && root.Window.window !== null;
    }

    function rename() {
        QuranSheets._askName(root, L10n.t("playlistRename"), store.currentName).then(name => {
                if (name !== undefined && root.found)
                    store.rename(root.playlistId, name);
            });
    }

    function askDelete() {
        if (!root.deleteDialog)
            root.deleteDialog = deleteDialogComponent.createObject(root);
        root.deleteDialog.body = L10n.t("playlistDeleteConfirm").replace("{name}", store.currentName);
        const id = root.playlistId;
        root.deleteDialog.ask().then(ok => {
                if (!ok)
                    return;
                store.delete_(id).then(() => {
                        if (root.shown())
                            AppRouter.back();
                    });
            });
    }

    errorIcon: "queue_music"
    errorText: L10n.t("playlistNotFound")
    retryText: L10n.t("playlists")
    retryable: true
    status: root.found ? "ready" : "error"
    title: store.currentName

    onRetry: AppRouter.canPop ? AppRouter.back() : AppRouter.go("/playlists")

    actions: [
        ReadingOptionsButton {
            visible: root.found
        },
        HeaderIconButton {
            id: menuButton

            iconName: "more_vert"
            label: L10n.t("playlistRename") + ", " + L10n.t("playlistDelete")
            objectName: "pl-menu"
            visible: root.found

            onClicked: menu.popup(menuButton, 0, menuButton.height)

            Menu {
                id: menu

                palette.base: Theme.surface
                palette.text: Theme.text
                palette.window: Theme.surface
                palette.windowText: Theme.text

                background: Rectangle {
                    border.color: Theme.border
                    color: Theme.surface
                    readonly property real menuWidth: 220
                    implicitWidth: menuWidth
                    radius: Theme.radiusControl
                }

                MenuItem {
                    font: Theme.bodyMedium.font
                    height: Theme.controlHeightLarge
                    objectName: "pl-menu-rename"
                    text: L10n.t("playlistRename")

                    onTriggered: root.rename()
                }

                MenuItem {
                    font: Theme.bodyMedium.font
                    height: Theme.controlHeightLarge
                    objectName: "pl-menu-delete"
                    text: L10n.t("playlistDelete")

                    onTriggered: root.askDelete()
                }
            }
        }
    ]

    PlaylistsModel {
        id: store

        currentId: root.playlistId
    }

    RecitedVerse {
        id: recited
    }

    property ConfirmDialog deleteDialog: null

    Component {
        id: deleteDialogComponent

        ConfirmDialog {
            confirmName: "pl-delete-ok"
            confirmText: L10n.t("delete")
            destructive: true
            title: L10n.t("playlistDelete")
        }
    }

    Item {
        anchors.fill: parent
        visible: root.found

        // Repeat each verse: 1×, 3×, 5×, 10×; then play.
        Item {
            id: controls

            height: Math.max(chips.height, playButton.height) + 16
            width: parent.width

            Flow {
                id: chips

                anchors.left: parent.left
                anchors.leftMargin: Theme.space4
                anchors.right: playButton.left
                anchors.rightMargin: Theme.space3
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.space2

                Text {
                    color: Theme.muted
                    font: Theme.bodySmall.font
                    height: Theme.chipHeight
                    text: L10n.t("playlistRepeatEach")
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                }

                Repeater {
                    model: root.repeatChoices

                    ChoiceChip {
                        required property int modelData

                        objectName: "pl-repeat-" + modelData
                        selected: root.found && store.currentRepeatEach === modelData
                        text: Bidi.isolate(modelData + "×")

                        onClicked: store.setRepeatEach(root.playlistId, modelData)
                    }
                }
            }

            PillButton {
                id: playButton

                anchors.right: parent.right
                anchors.rightMargin: Theme.space4
                anchors.verticalCenter: parent.verticalCenter
                enabled: root.items.length > 0
                filled: true
                iconName: "play_arrow"
                objectName: "pl-play"
                text: L10n.t("playlistPlay")

                onClicked: PlaylistTexts.play(root.items, store.currentRepeatEach, 0)
            }
        }

        Text {
            anchors.centerIn: parent
            color: Theme.muted
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignHCenter
            objectName: "pl-empty-items"
            text: L10n.t("playlistEmpty")
            textFormat: Text.PlainText
            visible: root.items.length === 0
            width: Math.min(parent.width - 48, 360)
            wrapMode: Text.Wrap
        }

        ReorderableList {
            id: list

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: controls.bottom
            model: root.items
            objectName: "pl-items"
            visible: root.items.length > 0

            onReordered: (from, to) => store.reorder(root.playlistId, from, to)

            delegate: ItemDelegate {
                id: row

                required property int index
                required property string modelData
                readonly property bool recitedNow: recited.verse === row.modelData

                Accessible.description: arabicLine.text
                Accessible.name: PlaylistTexts.ayahLabel(row.modelData)
                height: root.rowHeight
                objectName: "pl-item-" + row.modelData + "-" + row.index
                width: ListView.view.width
                z: list.dragIndex === row.index ? 2 : 1

                transform: Translate {
                    y: list.shiftFor(row.index)
                }

                onClicked: PlaylistTexts.play(root.items, store.currentRepeatEach, row.index)

                AyahArabicLine {
                    id: arabicLine

                    verse: row.modelData
                }

                background: Rectangle {
                    border.color: row.visualFocus ? Theme.focusRing : row.recitedNow ? Theme.goldControl : "transparent"
                    border.width: row.visualFocus || row.recitedNow ? 1.5 : 0
                    color: row.recitedNow ? Theme.goldFill : row.hovered ? Theme.splash : Theme.canvas
                    radius: Theme.cardRadius
                }
                // The content names its parts, so it is built at once rather than deferred: intended.
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space2
                        anchors.right: removeButton.left
                        anchors.rightMargin: Theme.space2
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space1

                        Text {
                            color: Theme.text
                            elide: Text.ElideRight
                            font: Theme.titleMedium.font
                            horizontalAlignment: Text.AlignLeft
                            text: PlaylistTexts.ayahLabel(row.modelData)
                            textFormat: Text.PlainText
                            width: parent.width
                        }

                        Text {
                            color: Theme.text
                            elide: Text.ElideRight
                            font: root.arabicStyle.font
                            horizontalAlignment: Text.AlignRight
                            lineHeight: root.arabicStyle.lineAdvance
                            lineHeightMode: Text.FixedHeight
                            maximumLineCount: 2
                            text: arabicLine.text
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap
                            LayoutMirroring.enabled: false
                        }
                    }

                    HeaderIconButton {
                        id: removeButton

                        anchors.right: handle.left
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "close"
                        label: L10n.t("remove")
                        objectName: "pl-remove-" + row.index

                        onClicked: store.removeAt(root.playlistId, row.index)
                    }

                    ReorderHandle {
                        id: handle

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        index: row.index
                        list: list
                        row: row
                    }
                }
            }
        }
    }
}
