import QtQuick

// Placeholder root page until the route table and the home shell exist.
Rectangle {
    id: root

    color: "#0C0A09"

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#5EEAD4"
            font.pixelSize: 40
            font.weight: Font.DemiBold
            text: "Tavrel"
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#A8A29E"
            font.pixelSize: 16
            text: "Placeholder root view"
        }
    }
}
