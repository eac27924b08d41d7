import QtQuick
import Tavrel

// The travel card on a page of its own, for screenshots until the home dashboard places it:
// tools/screenshot --page qrc:/Tavrel/features/location/presentation/TravelCardPreview.qml
//   --place "-6.2,106.8166,Jakarta, Indonesia" --travel "-6.9175,107.6191"
Rectangle {
    id: page

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: AppFrame.rtl
    color: Theme.canvas

    TravelCard {
        width: Math.min(page.width - 40, Theme.readableWidth)
        x: (page.width - width) / 2
        y: 24

        onSwitched: message => bar.show(message)
    }

    MessageBar {
        id: bar
    }
}
