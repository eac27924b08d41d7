pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The five phrases as chips that wrap onto a second line on a narrow window; a tap selects one.
Flow {
    id: chips

    property TasbihModel tasbih

    spacing: Theme.space2

    Repeater {
        model: chips.tasbih ? chips.tasbih.names : []

        ChoiceChip {
            id: chip

            required property int index
            required property string modelData
            // The phrase as it is said, written in Latin letters.
            readonly property bool transliteration: true

            objectName: "tasbih-chip-" + index
            selected: chips.tasbih.selected === index
            showCheck: false
            text: modelData

            onClicked: chips.tasbih.select(chip.index)
        }
    }
}
