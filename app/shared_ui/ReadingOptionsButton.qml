import QtQuick
import Tavrel

// The app-bar button that opens the reading options sheet; `showTextSize` and `extras` are passed
// on to the sheet (the mushaf hides the text size and adds its own switches).
HeaderIconButton {
    id: button

    property bool showTextSize: true
    property list<Component> extras

    iconName: "text_fields"
    label: L10n.t("readingOptions")
    objectName: "reading-options-button"

    onClicked: pickers.showReadingOptionsSheet(button, button.showTextSize, button.extras)

    ReadingPickers {
        id: pickers
    }
}
