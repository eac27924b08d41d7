import QtQuick
import Tavrel

// Opens the sheet of the history event named by the home's "history" query key, once per id,
// after the frame; when the events are not loaded yet it waits for them. A sheet dismissed
// without following its link goes to "/home", so the query (and the sheet) does not come back.
Item {
    id: link

    // The id, or "" for none.
    property string historyId
    // The item the sheet opens from.
    property Item view
    // The id whose sheet was last opened.
    property string openedId

    function look() {
        if (historyId === "") {
            openedId = "";
            return;
        }
        if (historyId === openedId)
            return;
        const event = history.event(historyId);
        if (event.id === undefined)
            return;
        openedId = historyId;
        Qt.callLater(() => {
                if (!link.view)
                    return;
                Sheets.open(link.view, "qrc:/Tavrel/features/history/presentation/HistoryEventSheet.qml", {
                        "event": event
                    }).then(followed => {
                        if (followed !== true && link && link.view)
                            AppRouter.go("/home");
                    });
            });
    }

    height: 0
    visible: false
    width: 0

    Component.onCompleted: look()
    onHistoryIdChanged: look()

    HistoryCardsModel {
        id: history

        onEventsChanged: link.look()
    }
}
