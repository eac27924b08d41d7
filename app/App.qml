import QtQuick
import Tavrel

// The root view: language direction and the stack of full-window screens (the home shell is one).
// The screen stack and the message area bring Qt Quick Controls with them, a good part of a cold
// start. A start on one screen (the splash) builds that screen alone for the first frame; the stack
// is built once the frame is out, or at the router's first change if that comes first, and takes
// the screen over.
Rectangle {
    id: root

    // The screen stack (a ScreenStack) once built.
    property var topStack: null
    // The screen built before the stack, until the stack takes it.
    property Item _firstPage: null
    property var _firstEntry: null
    // A screen asked for ahead before the stack was there.
    property string _pendingPrepare

    function _buildStack() {
        if (topStack)
            return;
        firstFrame.enabled = false;
        const stack = Qt.createComponent("qrc:/Tavrel/core/routing/ScreenStack.qml").createObject(root);
        (stack as Item).anchors.fill = root;
        // The root message area: short messages at the bottom of the window (RootMessenger).
        Qt.createComponent("qrc:/Tavrel/shared_ui/RootMessageArea.qml").createObject(root);
        stack.entries = AppRouter.topStack;
        const page = _firstPage;
        const entry = _firstEntry;
        _firstPage = null;
        _firstEntry = null;
        const current = stack.entries.length === 1 ? stack.entries[0] : null;
        const adopted = page && current && current.qml === entry.qml && current.location === entry.location;
        if (adopted) {
            // Sized by the stack from now on.
            stack.adopt(page);
        } else {
            if (page)
                page.destroy();
            stack.follow("replace");
        }
        topStack = stack;
        // What the first screen asked for ahead, while it is still the one shown.
        if (adopted && _pendingPrepare.length > 0)
            stack.prepare(_pendingPrepare);
        _pendingPrepare = "";
    }

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: AppFrame.rtl
    color: Theme.canvas

    Component.onCompleted: {
        const entries = AppRouter.topStack;
        if (entries.length !== 1) {
            _buildStack();
            return;
        }
        const page = Screens.page(entries[0]);
        const component = Qt.createComponent(page.url);
        const built = component.status === Component.Ready ? component.createObject(firstHolder, page.properties) : null;
        if (!built) {
            _buildStack();
            return;
        }
        built.width = Qt.binding(() => firstHolder.width);
        built.height = Qt.binding(() => firstHolder.height);
        _firstEntry = entries[0];
        _firstPage = built;
    }

    // The first screen, until the stack is built.
    Item {
        id: firstHolder

        anchors.fill: parent
    }

    // The focused control stays in sight as Tab moves through a long screen.
    FocusInView {
    }

    Timer {
        id: afterFirstFrame

        interval: 0

        onTriggered: root._buildStack()
    }

    Connections {
        id: firstFrame

        // After what the frame's other handlers do (the first frame's own line among them).
        function onFrameSwapped() {
            firstFrame.enabled = false;
            afterFirstFrame.start();
        }

        target: root.Window.window
    }

    Connections {
        function onPrepareRequested(location) {
            if (root.topStack)
                root.topStack.prepare(location);
            else
                root._pendingPrepare = location;
        }

        function onTopStackChanged(how) {
            if (!root.topStack) {
                root._buildStack();
                return;
            }
            root.topStack.entries = AppRouter.topStack;
            root.topStack.follow(how);
        }

        target: AppRouter
    }
}
