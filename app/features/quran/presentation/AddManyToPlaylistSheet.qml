pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// Add several verses to a playlist (QuranSheets.showAddToPlaylistSheet with two or more): a row
// per playlist with the number it does not hold yet (disabled when it holds them all) and a row
// that makes a new playlist of them. Adding closes the sheet with true and offers "undo", which
// takes back exactly what was added (or deletes the new playlist); nothing added closes it with
// false. After an await the sheet acts only while it is still shown.
BottomSheet {
    id: sheet

    property var verses: []
    readonly property int distinct: PlaylistTexts.missingCount([], sheet.verses)

    function finish(value: bool) {
        sheet.result = value;
        sheet.close();
    }

    marginTop: 4
    maxExtent: 0.7
    objectName: "addManyToPlaylistSheet"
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
        objectName: "pl-refs"
        text: PlaylistTexts.refsLabel(sheet.verses)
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
            readonly property int missing: PlaylistTexts.missingCount(row.items, sheet.verses)

            enabled: row.missing > 0
            objectName: "pl-add-" + row.name
            subtitle: row.missing > 0 ? L10n.t("playlistAddN").replace("{count}", L10n.ayahCount(row.missing)) : L10n.t("playlistHasAll")
            text: row.name

            onClicked: {
                const id = row.id;
                const name = row.name;
                store.addAll(id, sheet.verses).then(added => {
                        if (!sheet.visible)
                            return;
                        if (added.length === 0) {
                            sheet.finish(false);
                            RootMessenger.show(L10n.t("playlistAlreadyIn").replace("{name}", name), 4000);
                            return;
                        }
                        sheet.finish(true);
                        RootMessenger.show(L10n.t("playlistAddedN").replace("{count}", L10n.ayahCount(added.length)).replace("{name}", name), 4000, L10n.t("undo"), () => PlaylistTexts.removeRefs(id, added));
                    });
            }
        }
    }

    PlaylistRow {
        iconName: "add"
        objectName: "pl-new"
        text: L10n.t("playlistNewWithN").replace("{n}", Bidi.isolate(L10n.number(sheet.distinct)))

        onClicked: {
            QuranSheets._askName(sheet, L10n.t("playlistNew"), store.playlists.count === 0 ? L10n.t("playlistDefaultName") : "").then(name => {
                    if (name === undefined)
                        return;
                    store.create(name, "", sheet.verses).then(id => {
                            if (!sheet.visible)
                                return;
                            sheet.finish(true);
                            RootMessenger.show(L10n.t("playlistAddedN").replace("{count}", L10n.ayahCount(sheet.distinct)).replace("{name}", name), 4000, L10n.t("undo"), () => PlaylistTexts.deletePlaylist(id));
                        });
                });
        }
    }
}
