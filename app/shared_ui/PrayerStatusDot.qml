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
        accentColor: Theme.dark ? "#5EEAD4" : "#0F766E"
        anchors.centerIn: parent
        due: root.due
        height: root.size
        jamaahFillColor: Theme.dark ? "#D6B17A" : "#B89253"
        markColor: Theme.dark ? "#0C0A09" : "#FFFFFF"
        missedFillColor: Theme.dark ? "#57534E" : "#A8A29E"
        mutedColor: Theme.dark ? "#A8A29E" : "#78716C"
        status: root.status
        width: root.size
    }
}
