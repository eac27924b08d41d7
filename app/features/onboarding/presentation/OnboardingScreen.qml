import QtQuick
import Tavrel

// The first-run setup ("/onboarding", "?step=<page>"): eight pages between a top bar (Back, Skip)
// and a bottom bar (the step dots, Next or Start). Every choice is stored the moment it is made;
// only the buttons move between pages. The view model holds the state and runs the moves.
Rectangle {
    id: root

    // The route's "step": a page name, or nothing for the first page.
    property var step
    // The page shown, moving towards setup.index over 280 ms (the pages slide with it).
    property real position: setup.index

    // Page i's place in the strip: the page shown at 0, the next ones after it (to the left in
    // right-to-left layouts).
    function pageX(i: int): real {
        const offset = (i - position) * pages.width;
        return pages.LayoutMirroring.enabled ? -offset : offset;
    }
    // Only the page shown, and its neighbour while sliding, are drawn.
    function pageShown(i: int): bool {
        return Math.abs(i - position) < 1;
    }

    color: Theme.canvas

    Accessible.name: L10n.t("obWelcomeTitle")
    Accessible.role: Accessible.Pane
    Behavior on position  {
        NumberAnimation {
            duration: Theme.animationDuration > 0 ? 280 : 0
            easing.type: Easing.OutCubic
        }
    }

    OnboardingScreenModel {
        id: setup

        initialStep: typeof root.step === "string" ? root.step : ""
    }

    Item {
        id: frame

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        width: Math.min(parent.width, 640)

        // Top bar: Back (not on the first page) and Skip (not on the last).
        Item {
            id: topBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: Theme.listRowHeight

            AppButton {
                objectName: "ob-back"
                anchors.left: parent.left
                anchors.leftMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                iconName: "chevron_left"
                kind: "text"
                leftPadding: Theme.space2
                text: L10n.t("obBack")
                visible: setup.index > 0

                onClicked: setup.goBack()
            }

            AppButton {
                objectName: "ob-skip"
                anchors.right: parent.right
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                kind: "text"
                text: setup.index === 0 ? L10n.t("obSkipSetup") : L10n.t("obSkip")
                visible: setup.step !== "done"

                onClicked: setup.index === 0 ? setup.skipSetup() : setup.goNext()
            }
        }

        // The pages side by side; the strip slides to the page shown (mirrored right to left).
        Item {
            id: pages

            anchors.bottom: bottomBar.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: topBar.bottom
            clip: true

            OnboardingLanguagePage {
                height: pages.height
                visible: root.pageShown(0)
                vm: setup
                width: pages.width
                x: root.pageX(0)
            }

            OnboardingLocationPage {
                height: pages.height
                visible: root.pageShown(1)
                vm: setup
                width: pages.width
                x: root.pageX(1)
            }

            OnboardingPrayerPage {
                height: pages.height
                visible: root.pageShown(2)
                vm: setup
                width: pages.width
                x: root.pageX(2)
            }

            OnboardingReadingPage {
                height: pages.height
                visible: root.pageShown(3)
                vm: setup
                width: pages.width
                x: root.pageX(3)
            }

            OnboardingAdhanPage {
                height: pages.height
                visible: root.pageShown(4)
                vm: setup
                width: pages.width
                x: root.pageX(4)
            }

            OnboardingStartupPage {
                height: pages.height
                visible: root.pageShown(5)
                vm: setup
                width: pages.width
                x: root.pageX(5)
            }

            OnboardingFeaturesPage {
                height: pages.height
                visible: root.pageShown(6)
                vm: setup
                width: pages.width
                x: root.pageX(6)
            }

            OnboardingStepScaffold {
                body: L10n.t("obDoneBody")
                height: pages.height
                title: L10n.t("obDoneTitle")
                visible: root.pageShown(7)
                width: pages.width
                x: root.pageX(7)
            }
        }

        // Bottom bar: the step dots at the start, Next (or Start on the last page) at the end.
        Item {
            id: bottomBar

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 8 + Math.max(nextButton.implicitHeight, startButton.implicitHeight) + 16

            OnboardingDots {
                anchors.left: parent.left
                anchors.leftMargin: Theme.space6
                anchors.verticalCenter: nextButton.verticalCenter
                count: setup.count
                index: setup.index
            }

            AppButton {
                id: nextButton

                objectName: "ob-next"
                anchors.right: parent.right
                anchors.rightMargin: Theme.space6
                text: L10n.t("obNext")
                visible: setup.step !== "done"
                y: 8

                onClicked: setup.goNext()
            }

            AppButton {
                id: startButton

                objectName: "ob-start"
                anchors.right: parent.right
                anchors.rightMargin: Theme.space6
                text: L10n.t("obStart")
                visible: setup.step === "done"
                width: Math.min(implicitWidth, bottomBar.width - 48 - 8 * 18 - 16)
                y: 8

                onClicked: setup.start()
            }
        }
    }
}
