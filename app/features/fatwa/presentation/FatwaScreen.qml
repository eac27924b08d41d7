pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/fatwa": an index of DSN-MUI fatwas with a search by number or topic. A click on an entry asks
// first, then opens the council's own search for it in the browser.
ScreenBase {
    id: root

    title: "Fatwa DSN-MUI"

    FatwaModel {
        id: vm
    }

    function openEntry(number, entryTitle) {
        confirm.detail = number + "\n" + entryTitle;
        confirm.ask().then(ok => {
                if (ok)
                    OutsidePages.open(vm.link(number));
            });
    }

    ConfirmDialog {
        id: confirm

        body: L10n.t("openSourceBody")
        confirmName: "fatwa-open"
        confirmText: L10n.t("open")
        title: L10n.t("openSourceTitle")
    }

    PremiumSearchField {
        id: field

        objectName: "fatwa-search"
        hint: L10n.t("search") + ": " + L10n.t("fatwaSearchHint")
        width: parent.width - 2 * Theme.space4
        x: Theme.space4

        onTextChanged: vm.query = text
    }

    Flickable {
        id: list

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: field.bottom
        anchors.topMargin: Theme.space2
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space3
            topPadding: Theme.space2
            width: list.width - 2 * Theme.space5
            x: Theme.space5

            Kicker {
                text: "DEWAN SYARIAH NASIONAL · MAJELIS ULAMA INDONESIA"
                width: parent.width
            }

            Text {
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: Theme.bodyMedium.lineHeight
                text: "Fatwas issued by DSN-MUI, Indonesia's national sharia council, on contemporary financial, social and medical questions. Click any entry to open its full text on the council's web site."
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "fatwa-no-results"
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("noResults")
                textFormat: Text.PlainText
                topPadding: Theme.space6
                bottomPadding: Theme.space6
                visible: vm.empty
                width: parent.width
            }

            Repeater {
                model: vm.entries

                delegate: AbstractButton {
                    id: row

                    required property string number
                    required property string title
                    required property string year

                    activeFocusOnTab: true
                    hoverEnabled: true
                    implicitHeight: entryText.implicitHeight + 2 * Theme.space4
                    objectName: "fatwa-" + number.split("/")[0]
                    width: page.width

                    Accessible.name: number + " " + title
                    Accessible.role: Accessible.Link
                    Keys.onReturnPressed: clicked()
                    Keys.onSpacePressed: clicked()
                    onClicked: root.openEntry(number, title)

                    background: Rectangle {
                        border.color: row.visualFocus ? Theme.focusRing : Theme.outline
                        border.width: row.visualFocus ? 2 : 1
                        color: row.pressed ? Theme.pressedFill : row.hovered ? Theme.hoverFill : "transparent"
                        radius: Theme.cardRadius
                    }
                    // qmllint disable deferred-property-id
                    contentItem: Item {
                        Column {
                            id: entryText

                            spacing: Theme.space1
                            width: parent.width - 2 * Theme.space4
                            x: Theme.space4
                            y: Theme.space4

                            Item {
                                implicitHeight: numberText.implicitHeight
                                width: parent.width

                                Text {
                                    id: numberText

                                    anchors.left: parent.left
                                    color: Theme.primary
                                    font: Theme.monoFont(13, 600)
                                    text: L10n.digits(row.number)
                                    textFormat: Text.PlainText
                                }

                                Text {
                                    anchors.baseline: numberText.baseline
                                    anchors.left: numberText.right
                                    anchors.leftMargin: Theme.space3
                                    color: Theme.muted
                                    font: Theme.monoFont(12)
                                    text: row.year
                                    textFormat: Text.PlainText
                                }

                                Icon {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: numberText.verticalCenter
                                    color: Theme.muted
                                    name: "open_in_new"
                                    size: Theme.iconSizeSmall
                                }
                            }

                            Text {
                                color: Theme.text
                                font: Theme.bodyMedium.font
                                horizontalAlignment: Text.AlignLeft
                                text: row.title
                                textFormat: Text.PlainText
                                width: parent.width
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }

            Item {
                height: source.implicitHeight + 2 * Theme.space4
                width: parent.width

                CitationChip {
                    id: source

                    anchors.centerIn: parent
                    maximumWidth: parent.width
                    text: "dsnmui.or.id · via tafsirq.com fatwa index"
                }
            }
        }
    }
}
