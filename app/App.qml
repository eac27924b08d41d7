import QtQuick
import Tavrel

// The root view: language direction and the stack of full-window screens (the home shell is one).
Rectangle {
    id: root

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: AppFrame.rtl
    color: Theme.canvas

    ScreenStack {
        id: topStack

        anchors.fill: parent
        Component.onCompleted: {
            entries = AppRouter.topStack;
            follow("replace");
        }
    }

    // The root message area: short messages at the bottom of the window (RootMessenger).
    RootMessageArea {
    }

    // The focused control stays in sight as Tab moves through a long screen.
    FocusInView {
    }

    Connections {
        function onTopStackChanged(how) {
            topStack.entries = AppRouter.topStack;
            topStack.follow(how);
        }

        target: AppRouter
    }
}
