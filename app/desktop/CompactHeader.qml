import QtQuick
import QtQuick.Layouts
import Tavrel

// The header row of the compact windows: the text as a section label and the button that gives
// the full window back.
RowLayout {
    id: header

    property string text

    spacing: 4

    Kicker {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        text: header.text
    }

    HeaderIconButton {
        objectName: "quick-close"
        Layout.rightMargin: 4
        iconName: "open_in_full"
        label: L10n.t("compactBack")

        onClicked: CompactWindows.expand()
    }
}
