import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The frame of every screen: a header with the back button, the title and optional actions, and
// below it the content area, held to the readable width and centred. `status` swaps the content
// for the standard loading, empty or error view; an error view offers "Retry" (or `retryText`,
// where a screen that cannot be shown leads instead) when `retryable`,
// and a tap on it emits `retry()`. See DESIGN.md ("Screens").
//   ScreenBase {
//       title: L10n.t("favorites")
//       status: model.loading ? "loading" : model.count === 0 ? "empty" : "ready"
//       emptyText: L10n.t("favoritesEmpty")
//       ListView { anchors.fill: parent; model: model }
//   }
Rectangle {
    id: root

    property string title
    // A smaller line under the title (the mushaf's page and juz), and its element key.
    property string subtitle
    property string subtitleKey
    // "ready" shows the content; "loading", "empty" and "error" show the standard views instead.
    property string status: "ready"
    property string emptyText: L10n.t("screenEmpty")
    property string emptyIcon: "inbox"
    property string errorText: L10n.t("screenError")
    // The symbol over the error text (a screen that failed to reach the network shows "cloud_off").
    property string errorIcon: "error_outline"
    property bool retryable: false
    property string retryText: L10n.t("retry")
    // Where back leads when there is nothing to go back to: by default the tab that owns a screen
    // opened directly (from a notification or a command); "" for none.
    property string backFallback: AppRouter.upLocation
    // The back button: shown while the router can go back or there is a fallback; it goes back,
    // else to the fallback.
    property bool showBack: AppRouter.canPop || backFallback !== ""
    // The widest the content gets; screens that need the whole width (maps, the mushaf) set Infinity.
    property real contentMaxWidth: Theme.readableWidth
    // A screen with pages of its own takes a back press first: a function that closes its top
    // page and answers true, or answers false to let the router go back. Esc, the Back key and
    // the mouse's back button reach it through BackHooks while this screen is the topmost shown.
    property var backHandler: null
    // Icons or buttons at the end of the header.
    property alias actions: actionRow.data
    // A bar shown in the header's place while `headerReplaced` (a selection mode's bar): the back
    // button, the title and the actions give way to it.
    property alias headerReplacement: replacementSlot.data
    property bool headerReplaced: false
    // The screen's own content; it fills the content area (anchor to `parent`).
    default property alias content: contentArea.data
    readonly property alias contentItem: contentArea

    signal retry

    color: Theme.canvas
    // What the header and the content or state view ask for (a screen normally fills its window
    // instead).
    implicitHeight: header.height + (status === "ready" ? contentArea.implicitHeight : stateView.implicitHeight + 48)
    implicitWidth: Theme.cardMinWidth

    Accessible.name: title
    Accessible.role: Accessible.Pane
    Component.onCompleted: followBackHandler()
    Component.onDestruction: BackHooks.remove(root)
    onBackHandlerChanged: followBackHandler()

    function followBackHandler() {
        if (typeof backHandler === "function")
            BackHooks.add(root, backHandler);
        else
            BackHooks.remove(root);
    }

    Item {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.max(56, titleText.implicitHeight + (subtitleText.visible ? subtitleText.implicitHeight : 0) + 20)

        Item {
            id: replacementSlot

            anchors.fill: parent
            visible: root.headerReplaced
        }

        AbstractButton {
            id: backButton

            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.controlHeight
            hoverEnabled: true
            visible: root.showBack && !root.headerReplaced
            width: Theme.controlHeight

            ToolTip.delay: 600
            ToolTip.text: L10n.t("back")
            ToolTip.visible: hovered

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: backButton.visualFocus ? 2 : 0
                color: backButton.hovered ? Theme.splash : "transparent"
                radius: width / 2
            }
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    color: Theme.text
                    name: "arrow_back"
                }
            }

            Accessible.name: L10n.t("back")
            Accessible.role: Accessible.Button
            onClicked: {
                const handler = root.backHandler;
                if (typeof handler === "function" && handler())
                    return;
                if (!AppRouter.back() && root.backFallback !== "")
                    AppRouter.go(root.backFallback);
            }
        }

        Text {
            id: titleText

            anchors.left: backButton.visible ? backButton.right : parent.left
            anchors.leftMargin: backButton.visible ? 8 : 20
            anchors.right: actionRow.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: subtitleText.visible ? -subtitleText.height / 2 : 0
            color: Theme.text
            elide: Text.ElideRight
            font: Theme.appBarTitle.font
            horizontalAlignment: Text.AlignLeft
            maximumLineCount: subtitleText.visible ? 1 : 2
            text: root.title
            textFormat: Text.PlainText
            visible: !root.headerReplaced
            wrapMode: Text.Wrap

            Accessible.role: Accessible.Heading
        }

        Text {
            id: subtitleText

            objectName: root.subtitleKey
            anchors.left: titleText.left
            anchors.right: titleText.right
            anchors.top: titleText.bottom
            color: Theme.muted
            elide: Text.ElideRight
            font: Theme.bodySmall.font
            horizontalAlignment: Text.AlignLeft
            text: root.subtitle
            textFormat: Text.PlainText
            visible: root.subtitle !== "" && !root.headerReplaced
        }

        Row {
            id: actionRow

            anchors.right: parent.right
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1
            visible: !root.headerReplaced
        }
    }

    Item {
        id: contentArea

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: header.bottom
        // The tallest implicit height among the shown children: what they ask for, never where they
        // were laid out. The area is anchored to the frame's bottom, so a child that fills it follows
        // the frame's height; reading that back (childrenRect) made the frame's height an input of
        // itself, and the first read of childrenRect, when the status turned "ready", announced a
        // change in the middle of this binding.
        implicitHeight: {
            let tallest = 0;
            for (let i = 0; i < children.length; ++i) {
                const child = children[i];
                if (child.visible)
                    tallest = Math.max(tallest, child.implicitHeight);
            }
            return tallest;
        }
        visible: root.status === "ready"
        width: Math.min(parent.width, root.contentMaxWidth)
    }

    // The loading, empty and error views.
    StateView {
        id: stateView

        objectName: "stateView"
        anchors.centerIn: contentArea
        emptyIcon: root.emptyIcon
        emptyText: root.emptyText
        errorIcon: root.errorIcon
        errorText: root.errorText
        retryText: root.retryText
        retryable: root.retryable
        status: root.status
        visible: root.status !== "ready"
        width: Math.min(contentArea.width - 48, 420)

        onRetry: root.retry()
    }
}
