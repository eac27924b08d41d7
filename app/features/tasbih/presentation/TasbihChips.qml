pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The five phrases as a scrolling row of chips; a tap selects one.
ListView {
    id: chips

    property TasbihModel tasbih

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    implicitHeight: Theme.chipHeight
    model: tasbih ? tasbih.names : []
    orientation: ListView.Horizontal
    spacing: Theme.space2

    delegate: ChoiceChip {
        id: chip

        required property int index
        required property string modelData

        objectName: "tasbih-chip-" + index
        selected: chips.tasbih.selected === index
        showCheck: false
        text: modelData

        onClicked: chips.tasbih.select(chip.index)
    }
}
