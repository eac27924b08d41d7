pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The du'a library: the situation finder's entry, a search over every item, the category tiles and
// the collection's source. The finder, its results and a category opened from a tile are pages of
// this screen's own stack, so back closes them first (the header's button, Esc, the Back key).
// On a window split at a hinge the list keeps the start side and the other side shows the chosen
// category (the first until one is chosen). "open" names a category to open once it has loaded.
Rectangle {
    id: root

    // The category to open once loaded ("open"), or undefined.
    property var open
    property bool openHandled: false
    property string selected
    readonly property bool rightToLeft: L10n.language === "ar"
    readonly property string paneCategory: selected !== "" ? selected : vm.firstCategory

    function openSheet(id: string) {
        if (split.isSplit) {
            root.selected = id;
            return;
        }
        stack.push(categoryPage, {
                "catId": id
            });
    }

    function handleOpen() {
        if (root.openHandled || vm.status !== "ready" || typeof root.open !== "string" || root.open === "")
            return;
        root.openHandled = true;
        if (vm.hasCategory(root.open))
            openLater.start();
    }

    color: Theme.canvas
    objectName: "dua-screen"

    DuaLibraryModel {
        id: vm

        onStatusChanged: root.handleOpen()
    }
    Component.onCompleted: handleOpen()

    // The category that "open" names opens after the frame that saw the collection.
    Timer {
        id: openLater

        interval: 0

        onTriggered: {
            if (root.visible)
                root.openSheet(root.open);
        }
    }

    FoldSplit {
        id: split

        anchors.fill: parent
    }

    Item {
        parent: root.rightToLeft ? split.startArea : split.endArea
        anchors.fill: parent
        visible: split.isSplit

        Loader {
            anchors.fill: parent
            active: split.isSplit && root.paneCategory !== ""

            sourceComponent: DhikrCategoryScreen {
                catId: root.paneCategory
                embedded: true
                objectName: "dua-pane-" + root.paneCategory
            }
        }
    }

    StackView {
        id: stack

        parent: !split.isSplit ? split.singleArea : root.rightToLeft ? split.endArea : split.startArea
        anchors.fill: parent
        objectName: "dua-stack"

        initialItem: ScreenBase {
            id: library

            objectName: "dua-library"
            title: L10n.t("dua")
            status: vm.status
            errorText: vm.error
            backHandler: () => stack.depth > 1 ? (stack.pop(), true) : false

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

                    readonly property var grid: vm.grid(width, Theme.textScale)

                    spacing: Theme.space3
                    width: flick.width - 2 * Theme.space4
                    x: Theme.space4
                    y: Theme.space2

                    Kicker {
                        text: L10n.t("hisnAlMuslimKicker") + " · " + L10n.t("duaBundled").toUpperCase()
                        width: parent.width
                    }

                    AbstractButton {
                        id: finderEntry

                        objectName: "dua-finder-entry"
                        activeFocusOnTab: true
                        hoverEnabled: true
                        implicitHeight: finderTexts.implicitHeight + 2 * Theme.space4
                        width: parent.width

                        Accessible.name: L10n.t("duaFinderEntry")
                        Accessible.role: Accessible.Button
                        Keys.onReturnPressed: clicked()
                        Keys.onSpacePressed: clicked()
                        onClicked: stack.push(finderPage)

                        background: Rectangle {
                            border.color: finderEntry.visualFocus ? Theme.focusRing : Theme.goldOutline
                            border.width: finderEntry.visualFocus ? 2 : 1
                            color: finderEntry.pressed ? Theme.pressedFill : finderEntry.hovered ? Theme.hoverFill : Theme.goldFill
                            radius: Theme.cardRadius
                        }
                        // qmllint disable deferred-property-id
                        contentItem: Item {
                            Column {
                                id: finderTexts

                                anchors.left: parent.left
                                anchors.leftMargin: Theme.space4
                                anchors.right: finderChevron.left
                                anchors.rightMargin: Theme.space2
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Theme.space1

                                Text {
                                    color: Theme.text
                                    font: Theme.scriptFont(Theme.titleMedium, text)
                                    text: L10n.t("duaFinderEntry")
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    color: Theme.muted
                                    font: Theme.bodySmall.font
                                    text: L10n.t("duaFinderEntrySubtitle")
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                }
                            }
                            Icon {
                                id: finderChevron

                                anchors.right: parent.right
                                anchors.rightMargin: Theme.space3
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.goldText
                                name: "chevron_right"
                            }
                        }
                        // qmllint enable deferred-property-id
                    }

                    PremiumSearchField {
                        objectName: "dua-search"
                        hint: L10n.t("search") + ": " + L10n.t("dua")
                        width: parent.width

                        onTextChanged: vm.query = text
                    }

                    Grid {
                        objectName: "dua-grid"
                        columnSpacing: page.grid.spacing
                        columns: page.grid.columns
                        rowSpacing: page.grid.spacing
                        visible: !vm.searching
                        width: parent.width

                        Repeater {
                            model: vm.tiles

                            delegate: AbstractButton {
                                id: tile

                                required property string categoryId
                                required property string title
                                required property string subtitle
                                required property string countText
                                required property bool accent

                                objectName: "dua-tile-" + categoryId
                                activeFocusOnTab: true
                                height: page.grid.tileHeight
                                hoverEnabled: true
                                width: (page.width - (page.grid.columns - 1) * page.grid.spacing) / page.grid.columns

                                Accessible.name: title + ", " + countText
                                Accessible.role: Accessible.Button
                                Keys.onReturnPressed: clicked()
                                Keys.onSpacePressed: clicked()
                                onClicked: root.openSheet(categoryId)

                                background: Rectangle {
                                    border.color: tile.visualFocus ? Theme.focusRing : tile.accent ? Theme.primary : Theme.outline
                                    border.width: tile.visualFocus ? 2 : 1
                                    color: tile.pressed ? Theme.pressedFill : tile.hovered ? Theme.hoverFill : tile.accent ? Theme.accentFill : Theme.surface
                                    radius: Theme.cardRadius
                                }
                                // qmllint disable deferred-property-id
                                contentItem: Item {
                                    Column {
                                        anchors.left: parent.left
                                        anchors.leftMargin: Theme.space4
                                        anchors.right: parent.right
                                        anchors.rightMargin: Theme.space4
                                        anchors.top: parent.top
                                        anchors.topMargin: Theme.space4
                                        spacing: Theme.space1

                                        Text {
                                            color: Theme.text
                                            elide: Text.ElideRight
                                            font: Theme.scriptFont(Theme.titleMedium, text)
                                            maximumLineCount: 2
                                            text: tile.title
                                            textFormat: Text.PlainText
                                            width: parent.width
                                            wrapMode: Text.Wrap
                                        }
                                        Text {
                                            // The category's name as said in Arabic, in Latin letters.
                                            readonly property bool transliteration: true

                                            color: Theme.muted
                                            elide: Text.ElideRight
                                            font.family: Theme.bodySmall.font.family
                                            font.italic: true
                                            font.pixelSize: Theme.bodySmall.font.pixelSize
                                            maximumLineCount: 1
                                            text: tile.subtitle
                                            textFormat: Text.PlainText
                                            visible: text !== ""
                                            width: parent.width
                                        }
                                    }
                                    // The count keeps to the tile's foot, however tall the grid makes it.
                                    Text {
                                        anchors.bottom: parent.bottom
                                        anchors.bottomMargin: Theme.space3
                                        anchors.left: parent.left
                                        anchors.leftMargin: Theme.space4
                                        color: tile.accent ? Theme.primary : Theme.muted
                                        font: Theme.labelSmall.font
                                        text: tile.countText
                                        textFormat: Text.PlainText
                                    }
                                }
                                // qmllint enable deferred-property-id
                            }
                        }
                    }

                    Column {
                        objectName: "dua-results"
                        spacing: Theme.space3
                        visible: vm.searching
                        width: parent.width

                        Repeater {
                            model: vm.results

                            delegate: DuaCard {
                                required property string categoryId

                                objectName: "dua-result-" + index
                                tappable: true
                                width: page.width

                                onClicked: root.openSheet(categoryId)
                            }
                        }

                        Column {
                            objectName: "dua-no-results"
                            spacing: Theme.space2
                            topPadding: Theme.space6
                            visible: vm.results.count === 0
                            width: parent.width

                            Icon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                color: Theme.muted
                                name: "search_off"
                                size: Theme.iconSizeMedium
                            }
                            Text {
                                color: Theme.muted
                                font: Theme.bodyMedium.font
                                horizontalAlignment: Text.AlignHCenter
                                text: L10n.t("noResults")
                                textFormat: Text.PlainText
                                width: parent.width
                            }
                        }
                    }

                    CitationChip {
                        objectName: "dua-source"
                        anchors.horizontalCenter: parent.horizontalCenter
                        maximumWidth: parent.width
                        text: vm.sourceText
                    }
                }
            }
        }
    }

    Component {
        id: categoryPage

        DhikrCategoryScreen {
            backHandler: () => (stack.pop(), true)
        }
    }

    Component {
        id: finderPage

        DuaFinderPage {
            backHandler: () => (stack.pop(), true)

            onSituationChosen: id => stack.push(resultsPage, {
                        "situationId": id
                    })
        }
    }

    Component {
        id: resultsPage

        DuaResultsPage {
            backHandler: () => (stack.pop(), true)
        }
    }
}
