import QtQuick
import QtQuick.Shapes
import Tavrel

// The tasbih's progress ring: a thin track and the arc of `progress` (0..1), from the top,
// clockwise, with round ends.
Shape {
    id: ring

    property real progress: 0
    readonly property real radius: width / 2 - 6
    // The ring's own lines: a thin track and a slightly heavier arc.
    readonly property real trackWidth: 2
    readonly property real arcWidth: 3

    antialiasing: true

    ShapePath {
        fillColor: "transparent"
        strokeColor: Theme.outline
        strokeWidth: ring.trackWidth

        PathAngleArc {
            centerX: ring.width / 2
            centerY: ring.height / 2
            radiusX: ring.radius
            radiusY: ring.radius
            startAngle: 0
            sweepAngle: 360
        }
    }
    ShapePath {
        capStyle: ShapePath.RoundCap
        fillColor: "transparent"
        strokeColor: Theme.primary
        strokeWidth: ring.arcWidth

        PathAngleArc {
            centerX: ring.width / 2
            centerY: ring.height / 2
            radiusX: ring.radius
            radiusY: ring.radius
            startAngle: -90
            sweepAngle: 360 * Math.max(0, Math.min(1, ring.progress))
        }
    }
}
