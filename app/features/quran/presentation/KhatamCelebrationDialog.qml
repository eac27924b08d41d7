pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Particles
import QtQuick.Templates as T
import Tavrel

// The congratulation for a completed khatam (QuranSheets.showKhatamCelebration): a fixed dark
// green card with the cycle number over a barrier, and confetti falling from the top centre of
// the window for three seconds, started once the first frame is drawn. "View" closes it and opens
// the khatam screen; "Close", Escape and a tap outside close it. The particles end with it.
Popup {
    id: dialog

    property int number: 1
    property bool rightToLeft: L10n.language === "ar"
    property var result
    // Confetti: one batch of 18 about every 0.4 s for 3 s (a 4 % chance per frame at 60 Hz).
    readonly property int runMs: 3000
    readonly property int batch: 18
    property bool playing: false
    readonly property var colors: KhatamCelebrationStyle.confettiColors

    function startConfetti() {
        if (dialog.playing || !dialog.visible)
            return;
        dialog.playing = true;
        confetti.start();
        emitter.burst(dialog.batch);
        stopTimer.start();
    }

    function stopConfetti() {
        dialog.playing = false;
        batchTimer.stop();
        stopTimer.stop();
        confetti.stop();
    }

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    height: parent ? parent.height : 600
    modal: true
    objectName: "khatam-celebration"
    padding: 0
    width: parent ? parent.width : 440
    x: 0
    y: 0

    onClosed: {
        dialog.stopConfetti();
        OpenPopups.remove(dialog);
    }
    onOpened: OpenPopups.add(dialog)

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier
    }
    background: Item {
    }

    // The dialog covers the window: the card in the middle, the confetti over it; a tap beside the
    // card closes it like a tap on the barrier.
    // qmllint disable deferred-property-id
    contentItem: Item {
        id: layer

        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: dialog.rightToLeft

        MouseArea {
            anchors.fill: parent

            onClicked: dialog.close()
        }

        Rectangle {
            id: card

            anchors.centerIn: parent
            border.color: KhatamCelebrationStyle.goldOutline
            border.width: Theme.strokeMedium
            height: cardColumn.implicitHeight
            radius: Theme.radiusLarge
            width: Math.min(parent.width - 60, Theme.sheetMaxWidth)

            gradient: Gradient {
                GradientStop {
                    color: KhatamCelebrationStyle.cardTop
                    position: 0
                }
                GradientStop {
                    color: KhatamCelebrationStyle.cardBottom
                    position: 1
                }
            }

            // Taps on the card stay on the card.
            MouseArea {
                anchors.fill: parent
            }

            Column {
                id: cardColumn

                bottomPadding: Theme.space6
                spacing: Theme.space4
                topPadding: Theme.space6
                width: parent.width

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    border.color: KhatamCelebrationStyle.gold
                    border.width: Theme.strokeMedium
                    color: KhatamCelebrationStyle.goldFill
                    readonly property real emblemSize: 64
                    height: emblemSize
                    radius: height / 2
                    width: emblemSize

                    Icon {
                        anchors.centerIn: parent
                        color: KhatamCelebrationStyle.gold
                        name: "menu_book"
                        size: 30
                    }
                }

                Text {
                    color: KhatamCelebrationStyle.cream
                    font: L10n.language === "ar" ? Theme.scriptFont(Theme.headlineMedium, text) : Theme.serifFont(Theme.headlineMedium.font.pixelSize, 600)
                    horizontalAlignment: Text.AlignHCenter
                    objectName: "khatam-celebration-title"
                    text: L10n.t("khatamCompletedTitle")
                    textFormat: Text.PlainText
                    width: parent.width - 48
                    wrapMode: Text.Wrap
                    x: 24
                }

                Text {
                    color: KhatamCelebrationStyle.gold
                    font: Theme.labelFont(text, 12, 600, 2.4, false)
                    horizontalAlignment: Text.AlignHCenter
                    objectName: "khatam-celebration-number"
                    text: L10n.t("khatamCompletedCycleNumber").replace("{n}", Bidi.isolate(L10n.number(dialog.number)))
                    textFormat: Text.PlainText
                    width: parent.width - 48
                    wrapMode: Text.Wrap
                    x: 24
                }

                Text {
                    color: KhatamCelebrationStyle.creamSoft
                    font: Theme.bodyMedium.font
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.5
                    text: L10n.t("khatamCompletedBody")
                    textFormat: Text.PlainText
                    width: parent.width - 48
                    wrapMode: Text.Wrap
                    x: 24
                }

                Row {
                    spacing: Theme.space3
                    width: parent.width - 48
                    x: 24

                    CelebrationButton {
                        objectName: "khatam-celebration-dismiss"
                        text: L10n.t("khatamCompletedDismiss")
                        width: (parent.width - 12) / 2

                        onClicked: dialog.close()
                    }

                    CelebrationButton {
                        filled: true
                        objectName: "khatam-celebration-view"
                        text: L10n.t("khatamCompletedView")
                        width: (parent.width - 12) / 2

                        onClicked: {
                            dialog.close();
                            AppRouter.push("/khatam");
                        }
                    }
                }
            }
        }

        ParticleSystem {
            id: confetti

            anchors.fill: parent
            objectName: "confetti"
            running: false
        }

        // One emitter at the top centre of the window, throwing straight down.
        Emitter {
            id: emitter

            enabled: false
            height: 1
            lifeSpan: 4500
            lifeSpanVariation: 500
            system: confetti
            width: 1
            x: layer.width / 2
            y: 0

            velocity: AngleDirection {
                angle: 90
                angleVariation: 28
                magnitude: 260
                magnitudeVariation: 100
            }
        }

        Gravity {
            anchors.fill: parent
            angle: 90
            magnitude: 180
            system: confetti
        }

        Friction {
            anchors.fill: parent
            factor: 0.05
            system: confetti
        }

        ItemParticle {
            anchors.fill: parent
            fade: false
            system: confetti

            delegate: Rectangle {
                readonly property real size01: Math.random()

                border.width: 0
                color: dialog.colors[Math.floor(Math.random() * dialog.colors.length)]
                height: 10 + 5 * size01
                rotation: Math.random() * 360
                width: 20 + 10 * size01

                RotationAnimation on rotation  {
                    direction: RotationAnimation.Clockwise
                    duration: 900 + Math.random() * 900
                    loops: Animation.Infinite
                    running: !Theme.reduceMotion
                    to: 360 + Math.random() * 360
                }
            }
        }

        // Started after the first frame of the dialog has been drawn.
        Connections {
            function onFrameSwapped() {
                dialog.startConfetti();
            }

            enabled: dialog.visible && !dialog.playing
            target: layer.Window.window
        }
    }

    Timer {
        id: batchTimer

        interval: 400
        repeat: true
        running: dialog.playing && stopTimer.running

        onTriggered: emitter.burst(dialog.batch)
    }

    Timer {
        id: stopTimer

        interval: dialog.runMs
    }

    component CelebrationButton: AbstractButton {
        id: button

        property bool filled: false

        Accessible.name: text
        Accessible.role: Accessible.Button
        activeFocusOnTab: true
        height: Theme.fieldHeight
        hoverEnabled: true

        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()

        background: Rectangle {
            border.color: button.visualFocus ? KhatamCelebrationStyle.cream : button.filled ? "transparent" : KhatamCelebrationStyle.creamOutline
            border.width: button.visualFocus ? 2 : 1
            color: button.filled ? KhatamCelebrationStyle.gold : "transparent"
            radius: height / 2
        }
        contentItem: Row {
            spacing: Theme.space1

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: button.filled ? KhatamCelebrationStyle.onGold : KhatamCelebrationStyle.cream
                elide: Text.ElideRight
                font: Theme.scriptFont(Theme.buttonLabel, text)
                horizontalAlignment: Text.AlignHCenter
                text: button.text
                textFormat: Text.PlainText
                width: button.width - (button.filled ? 28 : 0) - 8
            }

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: KhatamCelebrationStyle.onGold
                name: "chevron_right"
                size: 20
                visible: button.filled
            }
        }
    }
}
