pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/favorites": every saved surah, ayah, hadith, du'a and history in one place, grouped by kind,
// searched by reflection, note or reference as it is typed. Each row opens its item, takes a
// private reflection and can be removed at once.
ScreenBase {
    id: root

    // Whether the first search has answered: later searches keep the last list until theirs comes.
    property bool answered: false
    readonly property bool blankQuery: vm.query.trim() === ""

    objectName: "favorites-screen"
    title: L10n.t("favorites")

    function editReflection(item: Item, kind: string, ref: string, reflection: string) {
        Sheets.open(item, "qrc:/Tavrel/features/favorites/presentation/ReflectionSheet.qml", {
                "reflection": reflection
            }).then(text => {
                if (typeof text !== "string")
                    return;
                vm.setReflection(kind, ref, text).then(() => RootMessenger.show(L10n.t("reflectionSaved"), 2000));
            });
    }

    FavoritesModel {
        id: vm

        Component.onCompleted: if (!vm.loading)
            root.answered = true
        onLoadingChanged: if (!vm.loading)
            root.answered = true
    }

    PremiumSearchField {
        id: field

        objectName: "favorites-search"
        hint: L10n.t("searchReflections")
        width: parent.width - 2 * Theme.space4
        x: Theme.space4

        onTextChanged: vm.query = text
    }

    Item {
        id: body

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: field.bottom
        anchors.topMargin: Theme.space2

        StateView {
            objectName: "favorites-state"
            anchors.centerIn: parent
            errorText: vm.error
            status: vm.error !== "" ? "error" : "loading"
            visible: vm.error !== "" || !root.answered
            width: Math.min(parent.width - 2 * Theme.space6, 420)
        }

        // Nothing saved at all: where favourites come from.
        Column {
            objectName: "favorites-empty"
            anchors.centerIn: parent
            spacing: Theme.space4
            visible: root.answered && vm.error === "" && vm.found === 0 && root.blankQuery
            width: Math.min(parent.width - 2 * Theme.space6, 460)

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.muted
                name: "favorite_border"
                size: 48
            }

            Text {
                color: Theme.muted
                font: Theme.scriptFont(Theme.bodyMedium, text)
                horizontalAlignment: Text.AlignHCenter
                lineHeight: Theme.bodyMedium.lineHeight
                text: L10n.t("favoritesEmpty")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            // All four in a row where they fit, else two by two.
            Grid {
                id: starts

                readonly property real rowWidth: {
                    let w = 0;
                    for (let i = 0; i < starts.children.length; ++i)
                        w += starts.children[i].implicitWidth + (i > 0 ? Theme.space2 : 0);
                    return w;
                }

                anchors.horizontalCenter: parent.horizontalCenter
                columnSpacing: Theme.space2
                columns: rowWidth <= parent.width ? 4 : 2
                horizontalItemAlignment: Grid.AlignHCenter
                rowSpacing: Theme.space2

                AppButton {
                    objectName: "favorites-go-quran"
                    iconName: "menu_book"
                    kind: "outlined"
                    text: L10n.t("quran")

                    onClicked: AppRouter.go("/quran")
                }

                AppButton {
                    objectName: "favorites-go-hadith"
                    iconName: "format_quote"
                    kind: "outlined"
                    text: L10n.t("hadith")

                    onClicked: AppRouter.push("/hadith")
                }

                AppButton {
                    objectName: "favorites-go-dua"
                    iconName: "bookmark_border"
                    kind: "outlined"
                    text: L10n.t("dua")

                    onClicked: AppRouter.push("/dua")
                }

                AppButton {
                    objectName: "favorites-go-narratives"
                    iconName: "auto_stories"
                    kind: "outlined"
                    text: L10n.t("narratives")

                    onClicked: AppRouter.go("/narratives")
                }
            }
        }

        Text {
            objectName: "favorites-no-results"
            anchors.centerIn: parent
            color: Theme.muted
            font: Theme.scriptFont(Theme.bodyMedium, text)
            horizontalAlignment: Text.AlignHCenter
            text: L10n.t("noResults")
            textFormat: Text.PlainText
            visible: root.answered && vm.error === "" && vm.found === 0 && !root.blankQuery
            width: parent.width - 2 * Theme.space6
            wrapMode: Text.Wrap
        }

        // Group after group: a section title, then the group's rows in one bordered box. Each row
        // draws its stretch of the box (rounded at the group's ends) and the divider above it; a
        // group's first row carries the title.
        ListView {
            id: list

            readonly property real sideMargin: Theme.space4

            objectName: "favorites-list"
            anchors.fill: parent
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: Theme.space8
            clip: true
            model: vm.items
            reuseItems: true
            visible: root.answered && vm.error === ""

            ScrollBar.vertical: ScrollBar {
            }

            delegate: Item {
                id: entry

                required property string kind
                required property string ref
                required property string label
                required property string icon
                required property string reflection
                required property string route
                required property string title
                required property bool first
                required property bool last

                height: box.y + favoriteRow.implicitHeight + 1 + (last ? 1 : 0)
                width: list.width

                Kicker {
                    id: sectionTitle

                    objectName: "favorites-section"
                    text: entry.title
                    visible: entry.first
                    width: parent.width - 2 * list.sideMargin
                    x: list.sideMargin
                    y: Theme.space5
                }

                // The group's box: only the part of its frame that belongs to this row shows.
                Item {
                    id: box

                    clip: true
                    height: parent.height - y
                    width: parent.width - 2 * list.sideMargin
                    x: list.sideMargin
                    y: entry.first ? sectionTitle.y + sectionTitle.implicitHeight + Theme.space2 : 0

                    Rectangle {
                        border.color: Theme.outline
                        border.width: 1
                        color: Theme.surface
                        height: parent.height + (entry.first ? 0 : radius) + (entry.last ? 0 : radius)
                        radius: Theme.cardRadius
                        width: parent.width
                        y: entry.first ? 0 : -radius
                    }

                    Rectangle {
                        color: Theme.outline
                        height: 1
                        visible: !entry.first
                        width: parent.width
                    }

                    FavoriteRow {
                        id: favoriteRow

                        objectName: "favorite-" + entry.kind + "-" + entry.ref
                        iconName: entry.icon
                        label: entry.label
                        opens: entry.route !== ""
                        reflection: entry.reflection
                        width: parent.width - 2
                        x: 1
                        y: 1

                        onClicked: if (entry.route !== "")
                            AppRouter.push(entry.route)
                        onEditReflection: root.editReflection(favoriteRow, entry.kind, entry.ref, entry.reflection)
                        onRemove: vm.remove(entry.kind, entry.ref)
                    }
                }
            }
        }
    }
}
