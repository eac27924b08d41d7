import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A stack of screens that follows one of the router's stacks: the router says how it changed
// ("push", "pop" or "replace") and this view does the same.
StackView {
    id: stack

    // The router's stack as it stands now; read afresh at each change.
    property var entries: []

    function follow(how) {
        if (how === "push" && entries.length === depth + 1) {
            const page = Screens.page(entries[entries.length - 1]);
            push(page.url, page.properties);
        } else if (how === "pop" && entries.length === depth - 1) {
            pop();
        } else {
            clear(StackView.Immediate);
            for (let i = 0; i < entries.length; ++i) {
                const page = Screens.page(entries[i]);
                push(page.url, page.properties, StackView.Immediate);
            }
        }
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
