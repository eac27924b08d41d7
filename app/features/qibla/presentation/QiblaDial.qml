pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The compass dial: rings, a dashed ring, ticks every 15°, the four letters, and the needle with
// the Kaaba marker at the angle (bearing - heading). North is up; a compass is drawn the same way in
// every language, so the dial is never mirrored.
Item {
    id: dial

    property real bearing: 0
    property real heading: 0
    readonly property real r: Math.min(width, height) / 2
    readonly property real needleAngle: (bearing - heading) * Math.PI / 180

    function pointAt(radius: real, angle: real): point {
        return Qt.point(width / 2 + radius * Math.sin(angle), height / 2 - radius * Math.cos(angle));
    }

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Canvas {
        id: canvas

        anchors.fill: parent
        antialiasing: true

        onPaint: {
            const ctx = getContext("2d");
            const r = dial.r;
            const cx = width / 2;
            const cy = height / 2;
            ctx.reset();
            ctx.lineWidth = 1;
            ctx.strokeStyle = Theme.outline;
            for (const radius of [r - 1, r - 36]) {
                ctx.beginPath();
                ctx.arc(cx, cy, radius, 0, 2 * Math.PI);
                ctx.stroke();
            }
            // Dashes of 4 pixels of arc with gaps of 4, from the right-hand point of the ring.
            const dashR = r - 72;
            if (dashR > 0) {
                const dashes = Math.floor(2 * Math.PI * dashR / 8);
                const step = 2 * Math.PI / dashes;
                const dash = 4 / dashR;
                ctx.strokeStyle = Theme.outlineVariant;
                for (let i = 0; i < dashes; ++i) {
                    ctx.beginPath();
                    ctx.arc(cx, cy, dashR, i * step, i * step + dash);
                    ctx.stroke();
                }
            }
            // Ticks every 15°, 2 pixels inside the outer edge.
            for (let i = 0; i < 24; ++i) {
                const major = i % 6 === 0;
                const a = i * 15 * Math.PI / 180;
                const outer = r - 2;
                const inner = outer - (major ? 12 : 6);
                ctx.beginPath();
                ctx.lineWidth = major ? 1.5 : 1;
                ctx.strokeStyle = major ? Theme.text : Theme.muted;
                ctx.moveTo(cx + inner * Math.sin(a), cy - inner * Math.cos(a));
                ctx.lineTo(cx + outer * Math.sin(a), cy - outer * Math.cos(a));
                ctx.stroke();
            }
            // The needle.
            const tip = r - 16;
            ctx.beginPath();
            ctx.lineWidth = 2.5;
            ctx.lineCap = "round";
            ctx.strokeStyle = Theme.accent;
            ctx.moveTo(cx, cy);
            ctx.lineTo(cx + tip * Math.sin(dial.needleAngle), cy - tip * Math.cos(dial.needleAngle));
            ctx.stroke();
            // The hub.
            ctx.beginPath();
            ctx.fillStyle = Theme.accent;
            ctx.arc(cx, cy, 7, 0, 2 * Math.PI);
            ctx.fill();
            ctx.beginPath();
            ctx.fillStyle = Theme.surface;
            ctx.arc(cx, cy, 5, 0, 2 * Math.PI);
            ctx.fill();
        }

        Connections {
            function onColorsChanged() {
                canvas.requestPaint();
            }

            target: Theme
        }
    }

    onNeedleAngleChanged: canvas.requestPaint()
    onRChanged: canvas.requestPaint()

    Repeater {
        // The four cardinal points in the interface language (of the eight the table holds).
        model: {
            const points = L10n.compassPoints();
            return points.length === 8 ? [points[0], points[2], points[4], points[6]] : [];
        }

        delegate: Text {
            required property int index
            required property string modelData
            readonly property point at: dial.pointAt(dial.r - 26, index * Math.PI / 2)

            color: index === 0 ? Theme.accent : Theme.muted
            font: Theme.monoFont(11, index === 0 ? 700 : 500, 0)
            text: modelData
            x: at.x - width / 2
            y: at.y - height / 2
        }
    }

    // The Kaaba marker on the needle's line.
    Rectangle {
        readonly property point at: dial.pointAt(dial.r - 14, dial.needleAngle)

        color: Theme.accent
        height: Theme.iconSizeSmall
        radius: Theme.radiusSmall
        width: Theme.iconSizeSmall
        x: at.x - width / 2
        y: at.y - height / 2

        Text {
            anchors.centerIn: parent
            color: Theme.onAccent
            font: Theme.labelFont(text, 9, 700, 0)
            text: "كَ"
        }
    }
}
