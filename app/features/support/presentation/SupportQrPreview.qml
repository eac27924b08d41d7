import QtQuick
import Tavrel

// The support screen with the QR dialog of its region open, for screenshots:
//   tools/screenshot --page qrc:/Tavrel/features/support/presentation/SupportQrPreview.qml
Item {
    SupportScreen {
        id: screen

        anchors.fill: parent
    }

    Timer {
        interval: 50
        running: true

        onTriggered: {
            Theme.reduceMotion = true;
            screen.showQr();
        }
    }
}
