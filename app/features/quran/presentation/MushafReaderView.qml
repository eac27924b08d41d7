pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The reader's mushaf view: the whole surah as running right-to-left text in paragraphs of ten
// ayahs, each closed by a numbered rosette that opens the ayah's actions. The rosettes register
// with the reader under their ayah, so seeking, the visible ayah and auto-scroll work as in the
// list. On paper the text lies on a cream sheet that starts with its own bismillah (none for
// surah 9); without paper the reader's own bismillah card stands above it.
Item {
    id: view

    required property SurahReaderModel reader
    // The band of this view worth painting, in its own coordinates: the part on screen and some
    // room around it. Paragraphs outside keep their size and rosettes but draw no text.
    property real shownTop: -Infinity
    property real shownBottom: Infinity
    // The rosette whose button has the keyboard's focus, ringed.
    property Item focusedStar: null
    readonly property bool paper: AppSettings.quranPaperMode
    readonly property var paperLook: reader.cardStyle(true, false, false, false, Theme.dark, Theme.surface, Theme.outline, Theme.primary, Theme.text)
    readonly property color ink: paper ? paperLook.ink : Theme.text
    readonly property real sheetPadding: Theme.space5

    implicitHeight: sheet.height

    ReaderMushafModel {
        id: mushaf

        surah: view.reader.surah
    }

    Rectangle {
        id: sheet

        anchors.horizontalCenter: parent.horizontalCenter
        border.color: view.paper ? view.paperLook.border : "transparent"
        border.width: view.paper ? 1 : 0
        color: view.paper ? view.paperLook.background : "transparent"
        height: column.height + 2 * view.sheetPadding
        radius: Theme.radiusTile
        width: Math.min(parent.width - 2 * Theme.space4, Theme.readableWidth)

        Column {
            id: column

            spacing: Theme.space2
            width: parent.width - 2 * view.sheetPadding
            x: view.sheetPadding
            y: view.sheetPadding

            // The paper's own bismillah head.
            Column {
                objectName: "mushaf-paper-bismillah"
                bottomPadding: Theme.space3
                spacing: Theme.space1
                visible: view.paper && view.reader.hasBismillah
                width: parent.width

                ArabicText {
                    arabicTextPx: AppSettings.arabicTextPx * 0.95
                    color: view.ink
                    horizontalAlignment: Text.AlignHCenter
                    text: view.reader.bismillahArabic
                    width: parent.width
                }
                Text {
                    color: view.paperLook.reference
                    font.family: Theme.serifFamily
                    font.italic: true
                    font.pixelSize: Theme.bodySmall.font.pixelSize + 1
                    horizontalAlignment: Text.AlignHCenter
                    text: view.reader.bismillahTransliteration
                    textFormat: Text.PlainText
                    visible: view.reader.showLatin
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                Text {
                    color: view.ink
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.4
                    opacity: 0.8
                    text: view.reader.bismillahTranslation
                    textFormat: Text.PlainText
                    visible: view.reader.showLatin
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: view.ink
                    height: 1
                    opacity: 0.33
                    width: Theme.space10 * 2
                }
            }

            Repeater {
                model: mushaf.paragraphs

                MushafParagraph {
                    id: paragraph

                    // `first` and `texts` are the paragraph's own required properties, filled
                    // from the row.
                    color: view.ink
                    families: mushaf.families
                    height: implicitHeight
                    lineHeight: mushaf.lineHeight
                    markerColor: Theme.gold
                    markerFont: Theme.monoFont(Theme.labelSmall.font.pixelSize, 700)
                    // On the cream paper the dark gold reads in both themes.
                    markerLabelColor: view.paper ? view.paperLook.reference : Theme.goldText
                    objectName: "mushaf-paragraph-" + first
                    pixelSize: mushaf.pixelSize
                    shown: column.y + y + height >= view.shownTop && column.y + y <= view.shownBottom
                    width: parent.width

                    // The rosettes are drawn with the text; these buttons lie over them.
                    Repeater {
                        model: paragraph.markers.length

                        AbstractButton {
                            id: star

                            required property int index
                            readonly property int ayah: paragraph.first + index
                            readonly property rect box: paragraph.markers[index]

                            objectName: "mushaf-star-" + ayah
                            height: box.height
                            width: box.width
                            x: box.x
                            y: box.y

                            Accessible.name: L10n.t("a11yAyahN").replace("{n}", L10n.number(ayah))
                            Accessible.role: Accessible.Button
                            Component.onCompleted: view.reader.position.registerItem(ayah, star)
                            Component.onDestruction: view.reader.position.unregisterItem(ayah, star)
                            onClicked: QuranSheets.showAyahActionsSheet(star, view.reader.surah, ayah)
                            onVisualFocusChanged: {
                                if (visualFocus)
                                    view.focusedStar = star;
                                else if (view.focusedStar === star)
                                    view.focusedStar = null;
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        border.color: Theme.focusRing
        border.width: view.focusedStar ? 2 : 0
        color: "transparent"
        parent: view.focusedStar ?? view
        radius: width / 2
        visible: view.focusedStar !== null
    }
}
