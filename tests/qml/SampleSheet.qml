import QtQuick
import Tavrel

// A bottom sheet for the tests: `rows` lines of text; a tap on the first answers "tapped".
BottomSheet {
    id: sheet

    property int rows: 3

    Repeater {
        model: sheet.rows

        Rectangle {
            required property int index

            objectName: "row" + index
            color: "transparent"
            height: 40
            width: parent ? parent.width : 0

            TapHandler {
                onTapped: {
                    sheet.result = "tapped";
                    sheet.close();
                }
            }
        }
    }
}
