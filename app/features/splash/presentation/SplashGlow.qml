import QtQuick
import QtQuick.Shapes
import Tavrel

// The splash screen's glow: soft gold, centred slightly above the middle, gone at 70 % of its
// radius. Its loader gives it its size.
Shape {
    id: glow

    ShapePath {
        fillGradient: RadialGradient {
            centerRadius: Math.max(glow.width, glow.height) * 0.6
            centerX: glow.width / 2
            centerY: glow.height * 0.44
            focalX: centerX
            focalY: centerY

            GradientStop {
                color: Theme.goldFill
                position: 0
            }
            GradientStop {
                color: Theme.goldClear
                position: 0.7
            }
        }
        startX: 0
        startY: 0
        strokeWidth: -1

        PathLine {
            x: glow.width
            y: 0
        }
        PathLine {
            x: glow.width
            y: glow.height
        }
        PathLine {
            x: 0
            y: glow.height
        }
        PathLine {
            x: 0
            y: 0
        }
    }
}
