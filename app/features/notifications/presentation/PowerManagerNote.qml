import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A phone maker's battery manager stops apps in the background: the note names the brand and opens
// its settings. Drawn only while a brand is known, which it never is on the desktop, so here it
// takes no room at all.
Item {
    id: note

    // The room around the note.
    property real margin: 0

    implicitHeight: model.brand === "" ? 0 : box.implicitHeight + 2 * note.margin
    objectName: "power-manager-note"
    visible: model.brand !== ""
    width: parent ? parent.width : 0

    PowerManagerNoteModel {
        id: model
    }

    Rectangle {
        id: box

        border.color: Theme.border
        color: Theme.highlight
        implicitHeight: texts.implicitHeight + 28
        radius: Theme.cardRadius
        width: parent.width - 2 * note.margin
        x: note.margin
        y: note.margin

        Column {
            id: texts

            spacing: Theme.space2
            width: parent.width - 28
            x: 14
            y: 14

            Text {
                color: Theme.text
                font: Theme.titleMedium.font
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("powerMgrTitle").replace("{brand}", model.brand)
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("powerMgrBody").replace("{brand}", model.brand)
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Button {
                font: Theme.buttonLabel.font
                text: L10n.t("powerMgrOpen")

                // The desktop has no maker's battery settings to open.
                onClicked: RootMessenger.show(L10n.t("powerMgrOpenFailed"), 4000)
            }
        }
    }
}
