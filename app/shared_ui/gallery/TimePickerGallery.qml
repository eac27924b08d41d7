import QtQuick
import Tavrel

// The time-of-day picker open at 05:05, on the platform's face, or on the 12-hour face with
// --lang id (to see both): tools/screenshot --page qrc:/Tavrel/shared_ui/gallery/TimePickerGallery.qml
Rectangle {
    id: page

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: GalleryOptions.rightToLeft
    color: Theme.canvas

    Timer {
        interval: 200
        running: true

        onTriggered: Sheets.open(page, "qrc:/Tavrel/shared_ui/TimeOfDayPicker.qml", {
                "hour": 17,
                "minute": 5,
                "twelveHour": GalleryOptions.language === "id" ? true : !TimeOfDay.twentyFourHour
            })
    }
}
