import QtQuick

Rectangle {
    color: "#0f2a26"

    Text {
        anchors.centerIn: parent
        color: "#f4ecd8"
        font.pixelSize: 38
        text: "Tavrel"
    }
}
