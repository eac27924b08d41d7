import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The root message area (placed once, by App.qml, above every screen and sheet): shows the
// message of RootMessenger at the bottom of the window, with its action button when it has one.
// Screens show their bottom messages through RootMessenger.show(text, ms[, label, action]).
Rectangle {
    id: area

    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: Theme.space6
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    color: Theme.snackBar
    height: row.implicitHeight + 20
    objectName: "rootMessageArea"
    radius: Theme.cardRadius
    visible: RootMessenger.shown
    width: Math.min(row.implicitWidth + 32, (parent ? parent.width : 400) - 32, Theme.sheetMaxWidth)
    z: 1000

    Accessible.name: RootMessenger.text
    Accessible.role: Accessible.AlertMessage
    Component.onCompleted: RootMessenger.mounted = true
    Component.onDestruction: RootMessenger.mounted = false

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.space3

        Text {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.snackBarText
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            maximumLineCount: 3
            text: RootMessenger.text
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, area.parent ? area.parent.width - 64 - (action.visible ? action.width + 12 : 0) : implicitWidth)
            wrapMode: Text.Wrap
        }

        Button {
            id: action

            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: RootMessenger.actionLabel
            visible: RootMessenger.actionLabel !== ""

            onClicked: RootMessenger.runAction()

            // The bar is dark in both themes: the label takes the bar's text colour (the style's
            // own button text would be dark on dark).
            background: Rectangle {
                border.color: Theme.snackBarText
                border.width: action.visualFocus ? 2 : 0
                color: "transparent"
                radius: Theme.radiusControl
            }
            contentItem: Text {
                color: Theme.snackBarText
                font: Theme.buttonLabel.font
                horizontalAlignment: Text.AlignHCenter
                text: action.text
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
