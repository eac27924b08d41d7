pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The verse playlists: one card per playlist (name, verse count, play) and a button that makes a
// new one and opens it. Names are plain text.
ScreenBase {
    id: root

    title: L10n.t("playlists")
    // The empty view is the screen's own, inside one item that always fills the content area.
    status: "ready"

    PlaylistsModel {
        id: store
    }

    Item {
        anchors.fill: parent

        Column {
            anchors.centerIn: parent
            objectName: "pl-empty"
            spacing: Theme.space3
            visible: store.playlists.count === 0
            width: Math.min(parent.width - 48, 360)

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.muted
                name: "queue_music"
                size: 56
            }

            Text {
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("playlistsEmpty")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        ListView {
            id: list

            anchors.fill: parent
            anchors.leftMargin: Theme.space4
            anchors.rightMargin: Theme.space4
            bottomMargin: Theme.space12
            clip: true
            model: store.playlists
            spacing: Theme.space2
            topMargin: Theme.space2
            visible: store.playlists.count > 0

            ScrollBar.vertical: ScrollBar {
            }

            delegate: ItemDelegate {
                id: card

                required property int count
                required property string id
                required property var items
                required property string name
                required property int repeatEach

                Accessible.description: PlaylistTexts.countText(card.count)
                Accessible.name: card.name
                readonly property real cardHeight: 72
                height: cardHeight
                objectName: "pl-open-" + card.name
                width: ListView.view.width

                onClicked: AppRouter.push("/playlists/" + encodeURIComponent(card.id))

                background: Rectangle {
                    border.color: card.visualFocus ? Theme.focusRing : Theme.border
                    border.width: card.visualFocus ? 2 : 1
                    color: card.hovered ? Theme.hoverSurface : Theme.surface
                    radius: Theme.cardRadius
                }
                // The content names its parts, so it is built at once rather than deferred: intended.
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Icon {
                        id: cardIcon

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space1
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.primary
                        name: "queue_music"
                    }

                    Column {
                        anchors.left: cardIcon.right
                        anchors.leftMargin: Theme.space4
                        anchors.right: playButton.left
                        anchors.rightMargin: Theme.space2
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceHalf

                        Text {
                            color: Theme.text
                            elide: Text.ElideRight
                            font: Theme.scriptFont(Theme.optionLabel, text)
                            horizontalAlignment: Text.AlignLeft
                            text: card.name
                            textFormat: Text.PlainText
                            width: parent.width
                        }

                        Text {
                            color: Theme.muted
                            font: Theme.bodySmall.font
                            horizontalAlignment: Text.AlignLeft
                            text: PlaylistTexts.countText(card.count)
                            textFormat: Text.PlainText
                            width: parent.width
                        }
                    }

                    HeaderIconButton {
                        id: playButton

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: card.count > 0
                        iconColor: enabled ? Theme.primary : Theme.muted
                        iconName: "play_arrow"
                        label: L10n.t("playlistPlay")
                        objectName: "pl-play-" + card.name
                        opacity: enabled ? 1 : 0.5

                        onClicked: PlaylistTexts.play(card.items, card.repeatEach, 0)
                    }
                }
            }
        }

        PillButton {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.space5
            anchors.right: parent.right
            anchors.rightMargin: Theme.space5
            filled: true
            iconName: "add"
            objectName: "pl-create-fab"
            text: L10n.t("playlistNew")

            onClicked: {
                QuranSheets._askName(root, L10n.t("playlistNew"), store.playlists.count === 0 ? L10n.t("playlistDefaultName") : "").then(name => {
                        if (name === undefined)
                            return;
                        store.create(name, "", []).then(id => {
                                if (root.visible && root.Window.window)
                                    AppRouter.push("/playlists/" + encodeURIComponent(id));
                            });
                    });
            }
        }
    }
}
