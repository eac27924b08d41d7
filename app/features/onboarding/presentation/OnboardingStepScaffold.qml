import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One page of the setup: a vertically scrolling column with the page's title, its body text and
// then the page's own controls (the children).
Flickable {
    id: page

    property string title
    property string body
    default property alias content: extra.data

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    contentHeight: column.implicitHeight + 12 + 24
    contentWidth: width

    ScrollBar.vertical: ScrollBar {
    }

    Column {
        id: column

        spacing: 0
        width: page.width - 48
        x: 24
        y: 12

        Text {
            color: Theme.text
            font: Theme.headlineLarge.font
            horizontalAlignment: Text.AlignLeft
            lineHeight: Theme.headlineLarge.lineHeight
            text: page.title
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap

            Accessible.role: Accessible.Heading
        }

        Item {
            height: Theme.space3
            width: 1
        }

        Text {
            color: Theme.secondaryText
            font: Theme.bodyLarge.font
            horizontalAlignment: Text.AlignLeft
            lineHeight: Theme.bodyLarge.lineHeight
            text: page.body
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        Item {
            height: Theme.space6
            width: 1
        }

        Column {
            id: extra

            spacing: 0
            width: parent.width
        }
    }
}
