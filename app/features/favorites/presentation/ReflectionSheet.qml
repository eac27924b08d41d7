import QtQuick
import Tavrel

// The reflection of one favourite: a note of four to six lines (it scrolls beyond), focused at
// once. "Save" closes the sheet with the text as `result`; "Cancel", Escape or a click outside
// close it with none.
//   Sheets.open(item, "qrc:/Tavrel/features/favorites/presentation/ReflectionSheet.qml",
//               { reflection: text }).then(text => { if (text !== undefined) ... })
BottomSheet {
    id: sheet

    property string reflection

    columnSpacing: Theme.space3
    marginBottom: 22
    marginLeft: 22
    marginRight: 22
    marginTop: 4
    objectName: "reflection-sheet"
    openingExtent: 0.7

    Component.onCompleted: note.focusField()

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("reflectionTitle")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Text {
        color: Theme.muted
        font: Theme.scriptFont(Theme.bodySmall, text)
        horizontalAlignment: Text.AlignLeft
        lineHeight: Theme.bodySmall.lineHeight
        text: L10n.t("reflectionHint")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    OutlinedTextArea {
        id: note

        objectName: "reflection-field"
        maxLines: 6
        minLines: 4
        text: sheet.reflection
        Accessible.name: L10n.t("reflectionTitle")
    }

    Item {
        implicitHeight: saveButton.implicitHeight
        width: parent.width

        AppButton {
            objectName: "reflection-cancel"
            anchors.left: parent.left
            kind: "text"
            text: L10n.t("cancel")

            onClicked: sheet.close()
        }

        AppButton {
            id: saveButton

            objectName: "reflection-save"
            anchors.right: parent.right
            text: L10n.t("save")

            onClicked: {
                sheet.result = note.text;
                sheet.close();
            }
        }
    }
}
