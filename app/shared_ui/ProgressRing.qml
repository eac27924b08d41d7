import QtQuick
import QtQuick.Shapes
import Tavrel

// A small ring that fills clockwise with `progress` (0..1), turning without a value while the
// progress is still 0; `label` (a percentage) sits in the middle when set.
Item {
    id: ring

    property real progress: 0
    property string label
    readonly property real radius: (width - Theme.strokeBold * 2) / 2

    implicitHeight: Theme.iconButtonSize
    implicitWidth: Theme.iconButtonSize

    Accessible.role: Accessible.ProgressBar

    // Without a value: a quarter arc that turns, drawn like the ring itself at every size.
    Shape {
        id: spinner

        anchors.fill: parent
        visible: ring.progress <= 0

        ShapePath {
            capStyle: ShapePath.RoundCap
            fillColor: "transparent"
            strokeColor: Theme.primary
            strokeWidth: Theme.strokeBold

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: 0
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation  {
            duration: 900
            from: 0
            loops: Animation.Infinite
            running: ring.visible && spinner.visible
            to: 360
        }
    }

    Shape {
        anchors.fill: parent
        visible: ring.progress > 0

        ShapePath {
            capStyle: ShapePath.FlatCap
            fillColor: "transparent"
            strokeColor: Theme.outline
            strokeWidth: Theme.strokeBold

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
            strokeWidth: Theme.strokeBold

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360 * Math.min(1, ring.progress)
            }
        }
    }

    Text {
        objectName: ring.objectName + "-label"
        anchors.centerIn: parent
        color: Theme.text
        font: Theme.monoFont(10, 600)
        text: ring.label
        textFormat: Text.PlainText
        visible: ring.label !== ""
    }
}
