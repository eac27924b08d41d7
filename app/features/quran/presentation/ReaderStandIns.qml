pragma Singleton
import QtQuick

// Stand-ins for the Qur'an sheets and cards that are still being built elsewhere: the share
// picker, the repeat-loop picker, the tafsir sheet, the surah summary card, the gold divider, the add-to-playlist
// sheet and the khatam celebration. The reader and its cards call them only through here; each
// answers as the real one will (a Promise, or a card of no height) and does nothing else. Replace
// a function's body with the real call once it lands, and drop this file when all have.
QtObject {
    // The surah summary card: takes `surah` and `language`.
    property Component surahSummaryCard: Component {
        Item {
            property string language
            property int surah

            implicitHeight: 0
        }
    }

    // The gold rule under headings: takes `width` and `color` (this file may not import the
    // module, whose other singleton imports it too).
    property Component goldDivider: Component {
        Rectangle {
            height: 1
            implicitWidth: 80
            opacity: 0.8
        }
    }

    // Copy or share a verse (text or image card). → Promise
    function showShareAyahPicker(context: Item, payload: var): var {
        return Promise.resolve(false);
    }

    // Repeat one ayah a number of times with a gap. → Promise
    function showRepeatLoopPicker(context: Item, surah: int, ayah: int): var {
        return Promise.resolve(false);
    }

    // The tafsir of one ayah as a bottom sheet. → Promise
    function showTafsirSheet(context: Item, surah: int, ayah: int, surahName: string): var {
        return Promise.resolve(false);
    }

    // Add verses ("S:A" texts) to a playlist. → Promise of bool
    function showAddToPlaylistSheet(context: Item, refs: var): var {
        return Promise.resolve(false);
    }

    // The celebration of a completed khatam. → Promise
    function showKhatamCelebration(context: Item, number: int): var {
        return Promise.resolve(false);
    }
}
