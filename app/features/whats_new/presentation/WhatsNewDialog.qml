pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// What a version brings: the title, the version line, an optional release video card and the
// items, closed only by its button or Escape (a click outside does not close it). `content` comes
// from whatsNewContent(); the video card opens the watch page and leaves the dialog open.
Popup {
    id: dialog

    onOpened: OpenPopups.add(dialog)

    onClosed: OpenPopups.remove(dialog)

    property var content: ({
            "version": "",
            "subtitle": "",
            "items": [],
            "videoId": "",
            "thumbnail": ""
        })
    property bool rightToLeft: L10n.language === "ar"
    readonly property real windowWidth: parent ? parent.width : 480
    readonly property real windowHeight: parent ? parent.height : 640

    objectName: "whats-new"
    closePolicy: Popup.CloseOnEscape
    dim: true
    focus: true
    height: Math.min(640, windowHeight - 32, header.height + subtitle.height + items.implicitHeight + dismiss.height + 3 * body.spacing + topPadding + bottomPadding)
    modal: true
    padding: Theme.space6
    width: Math.min(480, windowWidth - 32)
    x: Math.round((windowWidth - width) / 2)
    y: Math.round((windowHeight - height) / 2)

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier
    }
    background: Rectangle {
        color: Theme.surface
        radius: Theme.dialogRadius
    }

    // qmllint disable deferred-property-id
    contentItem: Item {
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: dialog.rightToLeft

        Column {
            id: body

            anchors.fill: parent
            spacing: Theme.space4

            Row {
                id: header

                spacing: Theme.space2
                width: parent.width

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.goldText
                    filled: true
                    name: "auto_awesome"
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.text
                    font: Theme.headlineMedium.font
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("whatsNewTitle")
                    width: parent.width - Theme.iconSize - 10
                    wrapMode: Text.Wrap

                    Accessible.role: Accessible.Heading
                }
            }

            Text {
                id: subtitle

                color: Theme.muted
                font: Theme.scriptFont(Theme.labelSmall, text)
                horizontalAlignment: Text.AlignLeft
                text: dialog.content.subtitle
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Flickable {
                id: list

                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentHeight: items.implicitHeight
                height: Math.min(items.implicitHeight, dialog.availableHeight - header.height - subtitle.height - dismiss.height - 3 * body.spacing)
                width: parent.width

                ScrollBar.vertical: ScrollBar {
                }

                Column {
                    id: items

                    spacing: Theme.space4
                    width: list.width

                    AbstractButton {
                        id: video

                        objectName: "whats-new-video"
                        activeFocusOnTab: true
                        height: Math.round(width * 9 / 16)
                        visible: dialog.content.videoId !== ""
                        width: parent.width

                        Accessible.name: L10n.t("whatsNewWatch")
                        Accessible.role: Accessible.Button
                        Keys.onReturnPressed: clicked()
                        Keys.onSpacePressed: clicked()
                        onClicked: WhatsNew.openReleaseVideo(dialog.content.videoId)

                        background: Rectangle {
                            border.color: Theme.focusRing
                            border.width: video.visualFocus ? 2 : 0
                            clip: true
                            color: Theme.brandGround
                            radius: Theme.radiusTile

                            Image {
                                anchors.fill: parent
                                anchors.margins: 1
                                asynchronous: true
                                fillMode: Image.PreserveAspectCrop
                                source: video.visible ? dialog.content.thumbnail : ""
                            }

                            Rectangle {
                                anchors.fill: parent
                                color: Theme.modalBarrier
                                opacity: 0.45
                                radius: Theme.radiusTile
                            }

                            Rectangle {
                                anchors.centerIn: parent
                                color: Theme.qrPaper
                                height: Theme.listRowHeightLarge
                                radius: height / 2
                                width: Theme.listRowHeightLarge

                                Icon {
                                    anchors.centerIn: parent
                                    color: Theme.swatchSystem
                                    filled: true
                                    name: "play_arrow"
                                    size: 32
                                }
                            }

                            Text {
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: Theme.space3
                                anchors.left: parent.left
                                anchors.leftMargin: Theme.space4
                                color: Theme.qrPaper
                                font: Theme.titleMedium.font
                                style: Text.Raised
                                styleColor: Theme.brandGround
                                text: L10n.t("whatsNewWatch")
                            }
                        }
                    }

                    Repeater {
                        model: dialog.content.items

                        delegate: Item {
                            id: line

                            required property var modelData

                            height: Math.max(36, texts.implicitHeight)
                            width: items.width

                            Rectangle {
                                id: badge

                                anchors.left: parent.left
                                color: Theme.accentChip
                                height: Theme.iconButtonSize
                                radius: height / 2
                                width: Theme.iconButtonSize

                                Icon {
                                    anchors.centerIn: parent
                                    color: Theme.primary
                                    name: line.modelData.icon
                                    size: 20
                                }
                            }

                            Column {
                                id: texts

                                anchors.left: badge.right
                                anchors.leftMargin: Theme.space3
                                anchors.right: parent.right
                                spacing: Theme.spaceHalf

                                Text {
                                    color: Theme.text
                                    font: Theme.optionLabel.font
                                    horizontalAlignment: Text.AlignLeft
                                    text: line.modelData.title
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                }

                                Text {
                                    color: Theme.muted
                                    font: Theme.bodySmall.font
                                    horizontalAlignment: Text.AlignLeft
                                    lineHeight: Theme.bodySmall.lineHeight
                                    text: line.modelData.body
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }

            AppButton {
                id: dismiss

                objectName: "whats-new-dismiss"
                text: L10n.t("whatsNewDismiss")
                width: parent.width

                onClicked: dialog.close()
            }
        }
    }
}
