import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A newer version was found by the update check: Open downloads it in the browser, X hides the
// banner for as long as the home stays on screen.
Rectangle {
    id: banner

    property bool dismissed: false
    readonly property bool shown: vm.hasUpdate && !dismissed

    border.color: Theme.goldOutline
    border.width: 1
    color: Theme.warningFill
    implicitHeight: shown ? Math.max(texts.implicitHeight, openButton.implicitHeight) + 24 : 0
    implicitWidth: Theme.cardMinWidth
    objectName: "update-banner"
    radius: Theme.radiusControl
    visible: shown

    UpdateBannerModel {
        id: vm
    }

    Icon {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.goldText
        name: "system_update"
        size: 18
    }

    Column {
        id: texts

        anchors.left: icon.right
        anchors.leftMargin: Theme.space3
        anchors.right: openButton.left
        anchors.rightMargin: Theme.space2
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceHalf

        Text {
            color: Theme.goldText
            font: Theme.scriptFont(Theme.titleMedium, text)
            horizontalAlignment: Text.AlignLeft
            text: L10n.t("updateBannerTitle").replace("{v}", Bidi.isolate(vm.version))
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        Text {
            color: Theme.muted
            font: Theme.scriptFont(Theme.bodySmall, text)
            horizontalAlignment: Text.AlignLeft
            text: L10n.t("updateBannerSubtitleDesktop")
            width: parent.width
            wrapMode: Text.Wrap
        }
    }

    Button {
        id: openButton

        objectName: "update-banner-open"
        anchors.right: closeButton.left
        anchors.verticalCenter: parent.verticalCenter
        flat: true
        font: Theme.buttonLabel.font
        text: L10n.t("updateBannerCta")

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: openButton.visualFocus ? 2 : 0
            color: openButton.hovered ? Theme.splash : "transparent"
            radius: height / 2
        }
        contentItem: Text {
            color: Theme.goldText
            font: openButton.font
            horizontalAlignment: Text.AlignHCenter
            text: openButton.text
            verticalAlignment: Text.AlignVCenter
        }

        onClicked: vm.open()
    }

    HeaderIconButton {
        id: closeButton

        objectName: "update-banner-close"
        anchors.right: parent.right
        anchors.rightMargin: Theme.space1
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        label: L10n.t("closeSheet")

        onClicked: banner.dismissed = true
    }
}
