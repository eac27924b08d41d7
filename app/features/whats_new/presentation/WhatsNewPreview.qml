import QtQuick
import Tavrel

// The what's-new dialog (the about screen's entry) over the about screen, for screenshots:
//   tools/screenshot --page qrc:/Tavrel/features/whats_new/presentation/WhatsNewPreview.qml
Item {
    id: page

    AboutScreen {
        anchors.fill: parent
    }

    Timer {
        interval: 50
        running: true

        onTriggered: {
            Theme.reduceMotion = true;
            WhatsNew.showWhatsNew(page);
        }
    }
}
