pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The hadith collections of the catalogue under a search field: each a tile that downloads, opens
// or removes its collection (removal without asking), and at the foot the data set they come from.
ScreenBase {
    id: root

    title: L10n.t("hadith")
    status: vm.status === "ready" || vm.status === "empty" ? "ready" : vm.status
    errorIcon: "cloud_off"
    errorText: vm.error

    HadithScreenModel {
        id: vm
    }

    PremiumSearchField {
        id: search

        objectName: "hadith-search"
        hint: L10n.t("search") + ": " + L10n.t("hadith")
        width: parent.width - 2 * Theme.space4
        x: Theme.space4
        y: Theme.space2

        onTextChanged: vm.query = text
    }

    Flickable {
        id: flick

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: search.bottom
        anchors.topMargin: Theme.space2
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space2
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space2

            Column {
                objectName: "hadith-empty"
                spacing: Theme.space3
                topPadding: Theme.space8
                visible: vm.status === "empty"
                width: parent.width

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.muted
                    name: "menu_book"
                    size: 48
                }
                Text {
                    color: Theme.muted
                    font: Theme.bodyMedium.font
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t("libraryEmpty")
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            Kicker {
                text: L10n.t("hadithCollections").toUpperCase()
                visible: vm.status === "ready"
                width: parent.width
            }

            Repeater {
                model: vm.tiles

                delegate: HadithBookTile {
                    id: tile

                    width: page.width

                    onClicked: vm.tap(tile.packId)
                    onOpenRequested: vm.open(tile.packId)
                    onRemoveRequested: vm.remove(tile.packId)
                }
            }

            Item {
                height: Theme.space3
                visible: vm.status === "ready"
                width: 1
            }

            CitationChip {
                objectName: "hadith-source"
                anchors.horizontalCenter: parent.horizontalCenter
                maximumWidth: parent.width
                text: vm.sourceName
                visible: vm.status === "ready"
            }
        }
    }
}
