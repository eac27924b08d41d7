pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Tavrel

// The brand screen every start opens on. It leaves by itself after 2.4 s, or at once on a tap.
Rectangle {
    id: root

    color: Theme.brandGround
    focus: true

    Keys.onReturnPressed: vm.tap()
    Keys.onSpacePressed: vm.tap()

    SplashScreenModel {
        id: vm
    }

    // A soft gold glow, centred slightly above the middle, gone at 70 % of its radius.
    Shape {
        anchors.fill: parent

        ShapePath {
            fillGradient: RadialGradient {
                centerRadius: Math.max(root.width, root.height) * 0.6
                centerX: root.width / 2
                centerY: root.height * 0.44
                focalX: centerX
                focalY: centerY

                GradientStop {
                    color: Qt.rgba(Theme.gold.r, Theme.gold.g, Theme.gold.b, 0.10)
                    position: 0
                }
                GradientStop {
                    color: Qt.rgba(Theme.gold.r, Theme.gold.g, Theme.gold.b, 0)
                    position: 0.7
                }
            }
            startX: 0
            startY: 0
            strokeWidth: -1

            PathLine {
                x: root.width
                y: 0
            }
            PathLine {
                x: root.width
                y: root.height
            }
            PathLine {
                x: 0
                y: root.height
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    TapHandler {
        onTapped: vm.tap()
    }

    // The brand column rises in: opacity v, 14 px lower and 98.5 % large at the start.
    Column {
        id: brand

        property real v

        anchors.centerIn: parent
        anchors.verticalCenterOffset: (1 - v) * 14
        opacity: v
        scale: 0.985 + 0.015 * v
        spacing: 22
        width: Math.min(root.width - 48, 420)

        NumberAnimation on v  {
            duration: AppFrame.reduceMotion ? 0 : 900
            easing.bezierCurve: [0.2, 0.7, 0.2, 1.0, 1, 1]
            easing.type: Easing.BezierSpline
            from: 0
            running: true
            to: 1
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 104
            width: 104

            // The logo's gold glow: rings of gold, fainter outwards.
            Repeater {
                model: 6

                Rectangle {
                    required property int index

                    anchors.centerIn: parent
                    color: "transparent"
                    border.color: Theme.gold
                    border.width: 4
                    height: 104 + 8 * (index + 1) - 4
                    opacity: 0.35 * Math.pow(0.55, index + 1)
                    radius: 24 + 4 * (index + 1)
                    width: height
                }
            }

            Image {
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                mipmap: true
                smooth: true
                source: vm.logoUrl
                sourceSize.height: 208
                sourceSize.width: 208
            }
        }

        Text {
            color: Theme.brandCream
            font: Theme.serifFont(38, 500, -0.8)
            horizontalAlignment: Text.AlignHCenter
            text: L10n.t("appName")
            width: parent.width
        }

        Text {
            color: Theme.brandSand
            font: Theme.labelFont(text, 10, 500, 1.6, true)
            horizontalAlignment: Text.AlignHCenter
            text: L10n.t("splashTagline")
            width: parent.width
            wrapMode: Text.WordWrap
        }
    }

    // Bottom centre: the dot loader and the version line, faded in from 400 ms.
    Column {
        id: bottom

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: 0
        spacing: 14

        states: State {
            name: "shown"
            when: vm.fadeStarted

            PropertyChanges {
                bottom.opacity: 1
            }
        }
        transitions: Transition {
            NumberAnimation {
                duration: AppFrame.reduceMotion ? 0 : 1200
                property: "opacity"
            }
        }

        SplashDotLoader {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.brandSand
            font: Theme.scriptFont(Theme.bodySmall, text)
            // The version is a left-to-right run inside an Arabic line.
            text: vm.version.length > 0 ? Bidi.isolate("v" + vm.version) + " · " + L10n.t("splashSourced") : L10n.t("splashSourced")
        }
    }
}
