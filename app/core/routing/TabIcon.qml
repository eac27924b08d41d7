import QtQuick
import QtQuick.Shapes

// The glyphs of the five tabs and the support heart, outlined or filled, drawn on a 24-unit grid.
Item {
    id: root

    property color color: "white"
    property bool filled: false
    property string kind: "home"  // home, quran, shalat, more, settings, heart

    readonly property var paths: ({
            "home": "M3.5 10.5 L12 3.5 L20.5 10.5 L20.5 20.5 L14.5 20.5 L14.5 14.5 L9.5 14.5 L9.5 20.5 L3.5 20.5 Z",
            "quran": "M12 6.5 C9.5 4.8 6.5 4.5 3 5 L3 19 C6.5 18.5 9.5 18.8 12 20.5 C14.5 18.8 17.5 18.5 21 19 L21 5 C17.5 4.5 14.5 4.8 12 6.5 Z M12 6.5 L12 20.5",
            "shalat": "M5 20.5 L5 12 C5 8.5 8 6.5 12 5 C16 6.5 19 8.5 19 12 L19 20.5 Z M12 5 L12 2.5 M2.5 20.5 L2.5 9 M21.5 20.5 L21.5 9 M10 20.5 L10 16.5 C10 15.4 10.9 14.5 12 14.5 C13.1 14.5 14 15.4 14 16.5 L14 20.5",
            "more": "M4 4 H10 V10 H4 Z M14 4 H20 V10 H14 Z M4 14 H10 V20 H4 Z M14 14 H20 V20 H14 Z",
            "settings": "M10.3 2.5 H13.7 L14.3 5.2 L16.6 6.5 L19.2 5.6 L20.9 8.6 L18.9 10.4 V13.6 L20.9 15.4 L19.2 18.4 L16.6 17.5 L14.3 18.8 L13.7 21.5 H10.3 L9.7 18.8 L7.4 17.5 L4.8 18.4 L3.1 15.4 L5.1 13.6 V10.4 L3.1 8.6 L4.8 5.6 L7.4 6.5 L9.7 5.2 Z M12 8.8 C13.8 8.8 15.2 10.2 15.2 12 C15.2 13.8 13.8 15.2 12 15.2 C10.2 15.2 8.8 13.8 8.8 12 C8.8 10.2 10.2 8.8 12 8.8 Z",
            "heart": "M12 20.5 L4.2 12.8 C2 10.6 2 7.2 4.2 5.2 C6.2 3.4 9.5 3.6 12 6.4 C14.5 3.6 17.8 3.4 19.8 5.2 C22 7.2 22 10.6 19.8 12.8 Z"
        })

    implicitHeight: 24
    implicitWidth: 24

    Shape {
        anchors.centerIn: parent
        antialiasing: true
        height: 24
        layer.enabled: true
        layer.samples: 4
        scale: Math.min(root.width, root.height) / 24
        width: 24

        ShapePath {
            capStyle: ShapePath.RoundCap
            fillColor: root.filled ? root.color : "transparent"
            fillRule: ShapePath.OddEvenFill
            joinStyle: ShapePath.RoundJoin
            strokeColor: root.color
            strokeWidth: 1.6

            PathSvg {
                path: root.paths[root.kind] || ""
            }
        }
    }
}
