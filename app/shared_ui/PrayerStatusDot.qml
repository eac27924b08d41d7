import QtQuick
import Tavrel

// How one prayer of the day was logged: a tick on a filled disc (on time, in congregation), a
// tick in a ring (prayed), a dash on a grey disc (missed), or an empty ring (not logged), solid
// once the prayer is due and dashed before.
Item {
    id: root

    // "notLogged", "prayed", "onTime", "inJamaah", "missed".
    property string status: "notLogged"
    property bool due: true
    property real size: 24

    implicitHeight: size
    implicitWidth: size

    PrayerStatusGlyph {
        anchors.centerIn: parent
        dark: Theme.dark
        due: root.due
        height: root.size
        status: root.status
        width: root.size
    }
}
