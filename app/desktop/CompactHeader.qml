import QtQuick
import QtQuick.Layouts
import Tavrel

// The header row of the compact windows: the text as a section label and the button that gives
// the full window back.
RowLayout {
    id: header

    property string text

    spacing: Theme.space1

    Kicker {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.space4
        text: header.text
    }

    HeaderIconButton {
        objectName: "quick-close"
        Layout.rightMargin: Theme.space1
        iconName: "open_in_full"
        label: L10n.t("compactBack")

        onClicked: CompactWindows.expand()
    }
}
