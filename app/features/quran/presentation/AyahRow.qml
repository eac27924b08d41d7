import QtQuick
import Tavrel

// One item of the reader's list: the juz band where a juz starts, then the ayah card. It tells the
// reader when it comes and goes, so the reader can find and measure the ayahs that exist.
Item {
    id: row

    required property int ayah
    required property string arabic
    required property string transliteration
    required property string translation
    required property string markup
    required property int juz
    required property string juzName
    required property bool saved
    required property bool selected
    property SurahReaderModel reader

    objectName: "ayah-row-" + ayah
    height: column.height + 12

    Component.onCompleted: reader.position.registerItem(ayah, row)
    Component.onDestruction: reader.position.unregisterItem(ayah, row)
    // A reused item leaves under its old ayah and comes back under its new one.
    ListView.onPooled: reader.position.unregisterItem(ayah, row)
    ListView.onReused: reader.position.registerItem(ayah, row)

    Column {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.space3
        width: Math.min(parent.width - 32, Theme.readableWidth)

        JuzDivider {
            juz: row.juz
            name: row.juzName
            visible: row.juz > 0
            width: parent.width
        }

        AyahCard {
            arabic: row.arabic
            ayah: row.ayah
            markup: row.markup
            paper: row.reader.paper
            reader: row.reader
            recited: row.reader.recitation.recitingAyah === row.ayah
            saved: row.saved
            selected: row.selected
            selecting: row.reader.selection.active && !AppSettings.quranMushafView
            showLatin: row.reader.showLatin
            surah: row.reader.surah
            surahName: row.reader.surahName
            target: row.reader.targetAyah === row.ayah
            translation: row.translation
            transliteration: row.transliteration
            width: parent.width

            onLongPressedCard: row.reader.selection.start(row.ayah)
            onStudy: number => row.reader.position.setStudyAyah(number)
            onTapped: {
                if (selecting)
                    row.reader.selection.toggle(row.ayah);
                else
                    row.reader.position.tapAyah(row.ayah);
            }
        }
    }
}
