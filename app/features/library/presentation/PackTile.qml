import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One pack of the library: the kind's symbol, the title over its size and licence, and at the end
// the control of its state. While the pack is not downloaded the whole tile is the button; an
// update offers "Update", an installed pack a check and a delete button, a download its ring.
AbstractButton {
    id: tile

    // The roles of the library's tile rows.
    required property string packId
    required property string title
    required property string subtitle
    required property string iconName
    // "notDownloaded", "downloading", "installed", "updateAvailable" or "error"
    required property string status
    required property real progress
    required property string percent
    required property string errorText
    required property string accessibleName

    signal removeRequested
    signal updateRequested

    objectName: "pack-" + packId
    activeFocusOnTab: status === "notDownloaded"
    hoverEnabled: true
    implicitHeight: Math.max(Theme.listRowHeightLarge, texts.implicitHeight + 2 * Theme.space3)

    Accessible.description: subtitle
    Accessible.name: accessibleName
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: tile.visualFocus ? Theme.focusRing : Theme.outline
        border.width: tile.visualFocus ? 2 : 1
        color: tile.status === "notDownloaded" && tile.pressed ? Theme.pressedFill : tile.status === "notDownloaded" && tile.hovered ? Theme.hoverFill : "transparent"
        radius: Theme.cardRadius
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        Rectangle {
            id: badge

            anchors.left: parent.left
            anchors.leftMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.accentFill
            height: Theme.controlHeight
            radius: height / 2
            width: Theme.controlHeight

            Icon {
                anchors.centerIn: parent
                color: Theme.primary
                name: tile.iconName
            }
        }

        Column {
            id: texts

            anchors.left: badge.right
            anchors.leftMargin: Theme.space3
            anchors.right: trailing.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceHalf

            Text {
                color: Theme.text
                font.family: Theme.bodyMedium.font.family
                font.pixelSize: Theme.bodyMedium.font.pixelSize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                text: tile.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "pack-" + tile.packId + "-subtitle"
                color: Theme.muted
                elide: Text.ElideRight
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                text: Bidi.isolate(tile.subtitle)
                textFormat: Text.PlainText
                width: parent.width
            }
        }

        Row {
            id: trailing

            anchors.right: parent.right
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space1

            Icon {
                objectName: "pack-" + tile.packId + "-download"
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: "download"
                visible: tile.status === "notDownloaded"
            }

            ProgressRing {
                objectName: "pack-" + tile.packId + "-ring"
                anchors.verticalCenter: parent.verticalCenter
                label: L10n.digits(tile.percent)
                progress: tile.progress
                visible: tile.status === "downloading"

                Accessible.name: tile.accessibleName
            }

            Icon {
                objectName: "pack-" + tile.packId + "-check"
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                filled: true
                name: "check_circle"
                visible: tile.status === "installed"
            }

            HeaderIconButton {
                objectName: "pack-" + tile.packId + "-delete"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "delete_outline"
                label: L10n.t("remove")
                visible: tile.status === "installed"

                onClicked: tile.removeRequested()
            }

            AppButton {
                objectName: "pack-" + tile.packId + "-update"
                anchors.verticalCenter: parent.verticalCenter
                compact: true
                iconName: "update"
                kind: "outlined"
                text: L10n.t("packUpdate")
                visible: tile.status === "updateAvailable"

                onClicked: tile.updateRequested()
            }

            AbstractButton {
                id: errorMark

                objectName: "pack-" + tile.packId + "-error"
                anchors.verticalCenter: parent.verticalCenter
                activeFocusOnTab: visible
                height: Theme.controlHeight
                hoverEnabled: true
                visible: tile.status === "error"
                width: Theme.controlHeight

                Accessible.name: tile.accessibleName
                Accessible.role: Accessible.StaticText
                ToolTip.delay: 300
                ToolTip.text: tile.errorText
                ToolTip.visible: (hovered || visualFocus) && tile.errorText !== ""

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: errorMark.visualFocus ? 2 : 0
                    color: "transparent"
                    radius: width / 2
                }
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        color: Theme.error
                        name: "error_outline"
                    }
                }
            }
        }
    }
}
