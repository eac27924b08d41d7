pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One category of the du'a library: its rows with their number, a one-line text (the
// transliteration, or the Arabic in an Arabic interface or when there is none), the repeat badge
// and the stored count. A row opens the reader through the router. The bedtime category carries a
// card for surah al-Mulk. Embedded as the library's second pane it has no back button. The counts
// are read again each time the page shows again.
ScreenBase {
    id: root

    property string catId
    property bool embedded: false

    objectName: "dhikr-category-" + catId
    showBack: !embedded && (AppRouter.canPop || backFallback !== "")
    status: vm.status === "ready" && vm.missing ? "empty" : vm.status
    emptyText: L10n.t("noResults")
    errorText: vm.error
    actions: [
        ReadingOptionsButton {
        }
    ]

    onVisibleChanged: {
        if (visible)
            vm.refreshCounts();
    }

    DhikrCategoryModel {
        id: vm

        categoryId: root.catId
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

            spacing: Theme.space2
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space3

            Kicker {
                text: L10n.t("hisnAlMuslimKicker")
                width: parent.width
            }
            Text {
                color: Theme.text
                font: Theme.scriptFont(Theme.titleLarge, text)
                text: vm.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                text: vm.countText
                textFormat: Text.PlainText
                width: parent.width
            }

            MulkBeforeSleepCard {
                visible: root.catId === "sleep"
                width: parent.width
            }

            Repeater {
                model: vm.rows

                delegate: AbstractButton {
                    id: row

                    required property int index
                    required property string number
                    required property string line
                    required property bool arabic
                    required property string reciteText
                    required property string countText

                    objectName: "dhikr-row-" + index
                    activeFocusOnTab: true
                    hoverEnabled: true
                    implicitHeight: Math.max(Theme.listRowHeightLarge, rowText.implicitHeight + 2 * Theme.space3)
                    width: page.width

                    Accessible.name: row.number + ". " + row.line
                    Accessible.role: Accessible.Button
                    Keys.onReturnPressed: clicked()
                    Keys.onSpacePressed: clicked()
                    onClicked: AppRouter.push("/dua/" + root.catId + "/" + row.index)

                    background: Rectangle {
                        border.color: row.visualFocus ? Theme.focusRing : Theme.outline
                        border.width: row.visualFocus ? 2 : 1
                        color: row.pressed ? Theme.pressedFill : row.hovered ? Theme.hoverFill : Theme.surface
                        radius: Theme.cardRadius
                    }
                    // qmllint disable deferred-property-id
                    contentItem: Item {
                        Text {
                            id: numberText

                            anchors.left: parent.left
                            anchors.leftMargin: Theme.space3
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.muted
                            font: Theme.labelSmall.font
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.digits(row.number)
                            textFormat: Text.PlainText
                            width: Theme.controlHeight
                        }
                        Column {
                            id: rowText

                            anchors.left: numberText.right
                            anchors.leftMargin: Theme.space2
                            anchors.right: chevron.left
                            anchors.rightMargin: Theme.space2
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.space1

                            ArabicText {
                                horizontalAlignment: Text.AlignRight
                                maximumLineCount: 1
                                sizeFactor: 0.64
                                text: row.line
                                visible: row.arabic
                                width: parent.width
                                wrapMode: Text.NoWrap

                                LayoutMirroring.enabled: false
                            }
                            // The first words of a dhikr in Latin letters: a preview, cut at the line's end.
                            Text {
                                readonly property bool transliteration: true
                                readonly property bool preview: true

                                color: Theme.text
                                elide: Text.ElideRight
                                font.family: Theme.bodyMedium.font.family
                                font.italic: true
                                font.pixelSize: Theme.bodyMedium.font.pixelSize
                                horizontalAlignment: Text.AlignLeft
                                maximumLineCount: 1
                                text: row.line
                                textFormat: Text.PlainText
                                visible: !row.arabic
                                width: parent.width
                            }
                            Row {
                                spacing: Theme.space2
                                visible: row.reciteText !== "" || row.countText !== ""

                                Text {
                                    color: Theme.goldText
                                    font: Theme.labelSmall.font
                                    text: row.reciteText
                                    textFormat: Text.PlainText
                                    visible: text !== ""
                                }
                                Text {
                                    objectName: "dhikr-row-count-" + row.index
                                    color: Theme.primary
                                    font: Theme.labelSmall.font
                                    text: row.countText
                                    textFormat: Text.PlainText
                                    visible: text !== ""
                                }
                            }
                        }
                        Icon {
                            id: chevron

                            anchors.right: parent.right
                            anchors.rightMargin: Theme.space3
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.muted
                            name: "chevron_right"
                        }
                    }
                    // qmllint enable deferred-property-id
                }
            }
        }
    }
}
