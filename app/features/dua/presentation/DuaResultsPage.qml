pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The du'as of one situation, a page of the du'a library: every item of the categories the
// situation names, for reading. A failed match shows its text.
ScreenBase {
    id: root

    property alias situationId: finder.situationId

    objectName: "dua-situation-results"
    title: finder.situationLabel
    status: finder.resultsStatus === "ready" && finder.results.count === 0 ? "empty" : finder.resultsStatus
    emptyText: L10n.t("duaFinderEmpty")
    errorText: finder.resultsError
    actions: [
        ReadingOptionsButton {
        }
    ]

    DuaFinderModel {
        id: finder
    }

    ListView {
        id: list

        anchors.fill: parent
        anchors.leftMargin: Theme.space4
        anchors.rightMargin: Theme.space4
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: finder.results
        spacing: Theme.space4
        topMargin: Theme.space2
        bottomMargin: Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        delegate: DuaCard {
            width: list.width
        }
    }
}
