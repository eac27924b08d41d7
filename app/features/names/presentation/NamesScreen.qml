pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/names": the 99 names of Allah, each with its number, transliteration, meaning and Arabic
// script, closed by the hadith that lists them. The rows take no click.
ScreenBase {
    id: root

    errorText: vm.error
    status: vm.loading ? "loading" : vm.error !== "" ? "error" : "ready"
    title: L10n.t("names99")

    NamesModel {
        id: vm
    }

    Flickable {
        id: list

        objectName: "names-list"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            width: list.width

            Repeater {
                model: vm.names

                delegate: Item {
                    id: row

                    required property int number
                    required property string translit
                    required property string meaning
                    required property string arabic

                    implicitHeight: Math.max(Theme.listRowHeightLarge, texts.implicitHeight + 2 * Theme.space3)
                    objectName: "name-" + number
                    width: page.width

                    Accessible.name: translit + ", " + meaning
                    Accessible.role: Accessible.StaticText

                    Text {
                        id: numberText

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space5
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.primary
                        font: Theme.monoFont(13, 600)
                        horizontalAlignment: Text.AlignLeft
                        text: L10n.number(row.number)
                        textFormat: Text.PlainText
                        width: Theme.space8
                    }

                    Column {
                        id: texts

                        anchors.left: numberText.right
                        anchors.leftMargin: Theme.space2
                        anchors.right: arabicText.left
                        anchors.rightMargin: Theme.space3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceHalf

                        Text {
                            readonly property bool transliteration: true

                            color: Theme.text
                            font: Theme.titleMedium.font
                            horizontalAlignment: Text.AlignLeft
                            text: row.translit
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap
                        }

                        // The Arabic interface has no meaning of its own to add: its line would repeat
                        // the transliteration above.
                        Text {
                            color: Theme.muted
                            font: Theme.scriptFont(Theme.bodySmall, text)
                            horizontalAlignment: Text.AlignLeft
                            text: row.meaning
                            textFormat: Text.PlainText
                            visible: text !== "" && text !== row.translit
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                    }

                    Text {
                        id: arabicText

                        anchors.right: parent.right
                        anchors.rightMargin: Theme.space5
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        font: ArabicStyles.familyFont("Amiri Quran", Theme.titleLarge.font.pixelSize * 1.2)
                        height: font.pixelSize * 1.6
                        text: row.arabic
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        color: Theme.divider
                        height: 1
                        width: parent.width
                    }
                }
            }

            Item {
                height: chip.implicitHeight + 2 * Theme.space6
                width: parent.width

                CitationChip {
                    id: chip

                    objectName: "names-source"
                    anchors.centerIn: parent
                    text: "Tirmidhi 3507 · canonical"
                }
            }
        }
    }
}
