pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// Add one verse to playlists (QuranSheets.showAddToPlaylistSheet with one verse): a tick row per
// playlist (ticked when it holds the verse; a change toggles it), a row that makes a new playlist
// with the verse, and a button to the playlists screen. The sheet stays open while the user ticks;
// each change is confirmed at the bottom of the window for 2 s. It answers false however it closes.
BottomSheet {
    id: sheet

    property string verse: ""

    function say(key: string, name: string) {
        RootMessenger.show(L10n.t(key).replace("{name}", name), 2000);
    }

    marginTop: 4
    maxExtent: 0.7
    objectName: "addToPlaylistSheet"
    openingExtent: 0.7
    result: false

    PlaylistsModel {
        id: store
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("playlistAddTo")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Text {
        bottomPadding: Theme.space2
        color: Theme.muted
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignLeft
        text: PlaylistTexts.ayahLabel(sheet.verse)
        textFormat: Text.PlainText
        width: parent.width
    }

    Repeater {
        model: store.playlists

        PlaylistRow {
            id: row

            required property string id
            required property var items
            required property string name
            required property int count

            tickable: true
            ticked: row.items.indexOf(sheet.verse) >= 0
            objectName: "pl-toggle-" + row.name
            subtitle: PlaylistTexts.countText(row.count)
            text: row.name

            onClicked: {
                const name = row.name;
                store.toggle(row.id, sheet.verse).then(wasAdded => sheet.say(wasAdded ? "playlistAdded" : "playlistRemoved", name));
            }
        }
    }

    PlaylistRow {
        iconName: "add"
        objectName: "pl-new"
        text: L10n.t("playlistNew")

        onClicked: {
            QuranSheets._askName(sheet, L10n.t("playlistNew"), store.playlists.count === 0 ? L10n.t("playlistDefaultName") : "").then(name => {
                    if (name === undefined)
                        return;
                    store.create(name, sheet.verse, []).then(() => sheet.say("playlistAdded", name));
                });
        }
    }

    PillButton {
        iconName: "queue_music"
        objectName: "pl-open-all"
        text: L10n.t("playlists")

        onClicked: {
            sheet.close();
            AppRouter.push("/playlists");
        }
    }
}
