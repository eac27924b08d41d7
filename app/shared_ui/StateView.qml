import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The standard loading, empty and error view, centred in its place: a spinner while "loading",
// else a symbol over the text, and "Retry" on an error when `retryable`. ScreenBase shows it in
// place of a screen's content; a screen whose search stays up shows it under the search.
//   StateView { status: vm.error !== "" ? "error" : "loading"; errorText: vm.error }
Column {
    id: root

    // "loading", "empty" or "error".
    property string status: "loading"
    property string emptyText: L10n.t("screenEmpty")
    property string emptyIcon: "inbox"
    property string errorText: L10n.t("screenError")
    property string errorIcon: "error_outline"
    property bool retryable: false
    // The error view's button: "Retry", or where a screen that cannot be shown leads instead.
    property string retryText: L10n.t("retry")

    signal retry

    spacing: Theme.space4

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        running: root.visible && root.status === "loading"
        visible: running
    }

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.muted
        name: root.status === "error" ? root.errorIcon : root.emptyIcon
        size: 48
        visible: root.status === "empty" || root.status === "error"
    }

    Text {
        objectName: "stateText"
        color: Theme.muted
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignHCenter
        lineHeight: Theme.bodyMedium.lineHeight
        text: root.status === "loading" ? L10n.t("screenLoading") : root.status === "error" ? root.errorText : root.emptyText
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.StaticText
    }

    AppButton {
        objectName: "retryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.retryText
        visible: root.status === "error" && root.retryable

        onClicked: root.retry()
    }
}
