pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The reading options in a sheet: the title, the panel without its preview (with the interface
// text size when `showTextSize`), then the caller's `extras` (components) in order. Changes take
// effect at once; there is nothing to confirm. Opened by ReadingPickers.showReadingOptionsSheet.
BottomSheet {
    id: sheet

    property bool showTextSize: true
    property list<Component> extras

    marginBottom: 20
    marginLeft: 20
    marginRight: 20
    marginTop: 0
    maxExtent: 0.92
    openingExtent: 0.9

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.titleLarge, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("readingOptions")
        width: parent.width
        wrapMode: Text.Wrap
    }

    Item {
        height: Theme.space3
        width: 1
    }

    ReadingOptions {
        objectName: "reading-options-panel"
        showPreview: false
        showTextSize: sheet.showTextSize
        width: parent.width
    }

    Repeater {
        model: sheet.extras

        Loader {
            required property var modelData

            sourceComponent: modelData
            width: parent ? parent.width : 0
        }
    }
}
