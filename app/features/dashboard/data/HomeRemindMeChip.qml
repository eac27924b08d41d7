import QtQuick

// Stand-in for the daily reminder's "Remind me" chip until the notification screens bring it:
// hidden and of no size. The home places it where the chip goes (the context strip and the
// on-this-day card); swap this type for the chip there and delete this file.
Item {
    property string kind
    property string label

    implicitHeight: 0
    implicitWidth: 0
    visible: false
}
