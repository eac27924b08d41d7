pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The brand screen every start opens on. It leaves by itself after 2.4 s, or at once on a tap.
Rectangle {
    id: root

    objectName: "splash-screen"
    color: Theme.brandGround
    focus: true

    Keys.onReturnPressed: vm.tap()
    Keys.onSpacePressed: vm.tap()

    SplashScreenModel {
        id: vm
    }

    // The soft gold glow behind the brand. Drawing it (and loading the shapes module it needs) is a
    // good part of a cold start's first frame, so it is loaded once that frame is out; it fades in
    // with the brand column, which starts invisible anyway.
    Loader {
        id: glow

        anchors.fill: parent
        asynchronous: true
        opacity: brand.v
    }

    Connections {
        id: glowTrigger
        function onFrameSwapped() {
            glow.source = Qt.resolvedUrl("SplashGlow.qml");
            glowTrigger.enabled = false;
            // The next screen is built while this one shows, so that leaving costs one frame.
            AppRouter.prepare(vm.nextLocation());
        }

        target: root.Window.window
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
        // While it rises the column is one cached image; at rest it draws itself again (sharp).
        layer.enabled: v < 1
        layer.smooth: true
        opacity: v
        scale: 0.985 + 0.015 * v
        spacing: Theme.space6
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
            readonly property real logoSize: 104
            height: logoSize
            width: logoSize

            // The logo's gold glow: rings of gold, fainter outwards.
            Repeater {
                model: 6

                Rectangle {
                    required property int index

                    anchors.centerIn: parent
                    color: "transparent"
                    border.color: Theme.gold
                    border.width: Theme.space1
                    height: 104 + 8 * (index + 1) - 4
                    opacity: 0.35 * Math.pow(0.55, index + 1)
                    radius: 24 + 4 * (index + 1)
                    width: height
                }
            }

            // Decoded off the interface thread: the column is still invisible on the first frame.
            Image {
                anchors.fill: parent
                asynchronous: true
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
        anchors.bottomMargin: Theme.space12
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: 0
        spacing: Theme.space4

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
            textFormat: Text.PlainText
        }
    }
}
