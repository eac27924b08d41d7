pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// Stands in for a screen whose feature is not built yet: shows the screen's name, its location
// and the parameters the route parsed, so the route table can be used and checked.
Rectangle {
    id: root

    property string location
    property var params: ({})
    property string screenName

    color: Theme.canvas

    Column {
        anchors.centerIn: parent
        spacing: Theme.space2
        width: Math.min(parent.width - 48, 520)

        Text {
            color: Theme.accent
            font.letterSpacing: 1.2
            font.pixelSize: 12 * AppFrame.textScale
            font.weight: Font.DemiBold
            text: "NOT BUILT YET"
        }

        Text {
            color: Theme.text
            font.pixelSize: 26 * AppFrame.textScale
            font.weight: Font.DemiBold
            text: root.screenName
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        Text {
            color: Theme.muted
            font.family: "monospace"
            font.pixelSize: 14 * AppFrame.textScale
            text: root.location
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WrapAnywhere
        }

        Repeater {
            model: Object.keys(root.params)

            Text {
                required property string modelData

                color: Theme.text
                font.family: "monospace"
                font.pixelSize: 13 * AppFrame.textScale
                text: modelData + " = " + JSON.stringify(root.params[modelData])
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.WrapAnywhere
            }
        }
    }
}
