pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The tafsir of one ayah as a bottom sheet (QuranSheets.showTafsirSheet): a header with the
// reference and the two sources, then by the tafsir's state a progress circle, the failure, "no
// tafsir", or the entries (English first, then Indonesian), each under a badge with its source.
BottomSheet {
    id: sheet

    property int surah: 1
    property int ayah: 1
    property string surahName: ""

    marginBottom: 20
    marginLeft: 0
    marginRight: 0
    marginTop: 0
    maxExtent: 0.95
    minExtent: 0.4
    objectName: "tafsirSheet"
    openingExtent: 0.7

    TafsirModel {
        id: tafsir

        ayah: sheet.ayah
        surah: sheet.surah
    }

    // Header: book icon, title and credit, close button; a rule under it.
    Item {
        height: header.height + 24
        width: parent.width

        Row {
            id: header

            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            spacing: Theme.space2
            y: 12

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: "menu_book"
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceHalf
                width: header.width - Theme.iconSize - closeButton.width - 20

                Text {
                    color: Theme.text
                    elide: Text.ElideRight
                    font: Theme.titleMedium.font
                    horizontalAlignment: Text.AlignLeft
                    objectName: "tafsirTitle"
                    text: "Tafsīr · " + sheet.surahName + " " + Bidi.isolate(L10n.number(sheet.surah) + ":" + L10n.number(sheet.ayah))
                    textFormat: Text.PlainText
                    width: parent.width
                }

                Text {
                    color: Theme.muted
                    elide: Text.ElideRight
                    font: Theme.monoFont(11)
                    horizontalAlignment: Text.AlignLeft
                    objectName: "tafsirCredit"
                    text: tafsir.credit
                    textFormat: Text.PlainText
                    width: parent.width
                }
            }

            HeaderIconButton {
                id: closeButton

                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                label: L10n.t("closeSheet")
                objectName: "tafsirClose"

                onClicked: sheet.close()
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.outline
            height: 1
            width: parent.width
        }
    }

    // Loading.
    Item {
        height: Theme.floatingButtonClearance
        visible: tafsir.loading
        width: parent.width

        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }

    // Failure or nothing found.
    Text {
        color: Theme.muted
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignHCenter
        objectName: "tafsirMessage"
        padding: Theme.space6
        text: tafsir.error !== "" ? L10n.t("tafsirLoadFailed").replace("{error}", tafsir.error) : L10n.t("noTafsirAvailable")
        textFormat: Text.PlainText
        visible: !tafsir.loading && (tafsir.error !== "" || tafsir.entries.count === 0)
        width: parent.width
        wrapMode: Text.Wrap
    }

    // The entries.
    Column {
        padding: Theme.space5
        spacing: Theme.space6
        visible: !tafsir.loading && tafsir.error === "" && tafsir.entries.count > 0
        width: parent.width

        Repeater {
            model: tafsir.entries

            Column {
                id: entry

                required property int index
                required property string source
                required property string text

                objectName: "tafsirEntry" + index
                spacing: Theme.space2
                width: parent.width - 40

                Rectangle {
                    color: Theme.selectedFill
                    height: badge.implicitHeight + 6
                    radius: Theme.radiusSmall
                    width: Math.min(parent.width, badge.implicitWidth + 12)

                    Text {
                        id: badge

                        anchors.centerIn: parent
                        color: Theme.primary
                        elide: Text.ElideRight
                        font: Theme.labelFont(text, 10, 700, 0.4, true)
                        text: entry.source
                        textFormat: Text.PlainText
                        width: Math.min(implicitWidth, entry.width - 12)
                    }
                }

                Text {
                    color: Theme.text
                    font: Theme.bodyMedium.font
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: 1.7
                    text: entry.text
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
