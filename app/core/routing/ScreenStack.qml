import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A stack of screens that follows one of the router's stacks: the router says how it changed
// ("push", "pop" or "replace") and this view does the same.
StackView {
    id: stack

    // The router's stack as it stands now; read afresh at each change.
    property var entries: []
    // Which of the router's stacks this view follows: the home shell's (true) or the window's.
    property bool followsShell: false
    // The page being built ahead for a location: {entry, incubator} (see prepare).
    property var _ahead: null

    function follow(how) {
        if (how !== "replace")
            _dropAhead();
        if (how === "push" && entries.length === depth + 1) {
            const page = Screens.page(entries[entries.length - 1]);
            push(page.url, page.properties);
        } else if (how === "pop" && entries.length === depth - 1) {
            pop();
        } else {
            clear(StackView.Immediate);
            const built = entries.length === 1 ? _takeAhead(entries[0]) : null;
            _dropAhead();
            if (built) {
                push(_adopt(built), {}, StackView.Immediate);
                return;
            }
            for (let i = 0; i < entries.length; ++i) {
                const page = Screens.page(entries[i]);
                push(page.url, page.properties, StackView.Immediate);
            }
        }
    }

    // Starts building, a little in every frame, the page that going to `location` puts alone on
    // this stack, so that the change to it costs one frame (the home behind the splash). The
    // page stays hidden, outside the stack, until `follow` finds that very entry; anything else
    // drops it. A home shell built ahead builds its first screen ahead in turn.
    function prepare(location) {
        _dropAhead();
        const stacks = AppRouter.stacksFor(location);
        const list = stacks[followsShell ? "shell" : "top"];
        if (list.length !== 1)
            return;
        const entry = list[0];
        const page = Object.assign({}, Screens.page(entry));
        const properties = Object.assign({}, page.properties);
        if (!followsShell && stacks["shell"].length > 0)
            properties.preparedLocation = location;
        const ahead = {
            "entry": entry,
            "incubator": null
        };
        _ahead = ahead;
        const component = Qt.createComponent(page.url, Component.Asynchronous);
        // Built at the size it will have on the stack (see _adopt), so that showing it lays
        // nothing out anew.
        properties.width = Qt.binding(() => stack.width);
        properties.height = Qt.binding(() => stack.height);
        const start = () => {
            if (_ahead !== ahead || component.status !== Component.Ready)
                return;
            const incubator = component.incubateObject(aheadHolder, properties, Qt.Asynchronous);
            ahead.incubator = incubator;
            const built = () => {
                if (_ahead === ahead && ahead.incubator === incubator && incubator.status === Component.Ready)
                    _drawOffScreen(incubator.object);
            };
            if (incubator.status === Component.Ready)
                built();
            else
                incubator.onStatusChanged = built;
        };
        if (component.status === Component.Loading)
            component.statusChanged.connect(start);
        else
            start();
    }

    // With the software renderer, draws a page built ahead once into a picture that is thrown
    // away: the first frame that shows the page then finds its glyphs rasterised already (the
    // painter's glyph cache) and only paints. A graphics API shows a new page within a few
    // milliseconds of an unchanged frame without it, and its off-screen target would stay in
    // the process's memory. Drawing needs a shown window and a size.
    function _drawOffScreen(page) {
        const window = stack.Window.window;
        if (GraphicsInfo.api === GraphicsInfo.Software && window && window.visible && page.width >= 1 && page.height >= 1)
            page.grabToImage(() => {});
    }

    // Takes over, as the only page, a page built before this view existed (the first screen of
    // a start); it goes once it leaves the stack, like a page built ahead.
    function adopt(page) {
        _dropAhead();
        clear(StackView.Immediate);
        push(_adopt(page), {}, StackView.Immediate);
    }

    function _takeAhead(entry) {
        const ahead = _ahead;
        if (!ahead || !ahead.incubator || ahead.entry.qml !== entry.qml || ahead.entry.location !== entry.location)
            return null;
        // Taken to be shown at once: a page completed only now is not drawn off screen first.
        _ahead = null;
        if (ahead.incubator.status === Component.Loading)
            ahead.incubator.forceCompletion();
        if (ahead.incubator.status !== Component.Ready)
            return null;
        const built = ahead.incubator.object;
        ahead.incubator = null;
        return built;
    }

    // Pages this view did not create itself are not destroyed by the StackView: this one is, once
    // it leaves the stack. Its size stays bound to the stack's, so that the StackView neither
    // sizes it on the way in nor hands it back its implicit size on the way out (each a layout of
    // the whole page).
    function _adopt(page) {
        page.width = Qt.binding(() => stack.width);
        page.height = Qt.binding(() => stack.height);
        page.StackView.removed.connect(page, page.destroy);
        return page;
    }

    function _dropAhead() {
        const ahead = _ahead;
        _ahead = null;
        if (!ahead || !ahead.incubator)
            return;
        if (ahead.incubator.status === Component.Loading)
            ahead.incubator.forceCompletion();
        if (ahead.incubator.status === Component.Ready)
            ahead.incubator.object.destroy();
    }

    Component.onDestruction: _dropAhead()

    // Pages built ahead wait here: hidden, and in a focus scope of their own, so that a page that
    // asks for the keyboard focus takes it only once it is shown.
    FocusScope {
        id: aheadHolder

        visible: false
    }

    popEnter: Transition {
        enabled: !AppFrame.reduceMotion

        NumberAnimation {
            duration: 160
            from: 0
            property: "opacity"
            to: 1
        }
    }
    popExit: Transition {
        enabled: !AppFrame.reduceMotion

        NumberAnimation {
            duration: 160
            from: 1
            property: "opacity"
            to: 0
        }
    }
    pushEnter: Transition {
        enabled: !AppFrame.reduceMotion

        NumberAnimation {
            duration: 160
            from: 0
            property: "opacity"
            to: 1
        }
    }
    pushExit: Transition {
        enabled: !AppFrame.reduceMotion

        NumberAnimation {
            duration: 160
            from: 1
            property: "opacity"
            to: 0
        }
    }
}
