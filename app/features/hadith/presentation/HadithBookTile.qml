import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One hadith collection: its English title over its size and Arabic title, a thin bar with the
// percentage while it downloads, an error under the rest, and at the end the control of its state:
// a turning ring until the state is known, the download's ring, a menu (open, remove) for an
// installed collection, else a download symbol. A tap opens an installed collection, else
// downloads it.
AbstractButton {
    id: tile

    // The roles of the screen's tile rows.
    required property string packId
    required property string title
    required property string sizeLine
    // "pending", "progress", "menu" or "download"
    required property string trailing
    required property bool busy
    required property real progress
    required property string percent
    required property string errorText
    required property string accessibleName

    signal openRequested
    signal removeRequested

    objectName: "hadith-pack-" + packId
    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: Math.max(Theme.listRowHeightLarge, texts.implicitHeight + 2 * Theme.space3)

    Accessible.description: sizeLine
    Accessible.name: accessibleName
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: tile.visualFocus ? Theme.focusRing : Theme.outline
        border.width: tile.visualFocus ? 2 : 1
        color: tile.pressed && !tile.busy ? Theme.pressedFill : tile.hovered && !tile.busy ? Theme.hoverFill : Theme.surface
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
                name: "menu_book"
            }
        }

        Column {
            id: texts

            anchors.left: badge.right
            anchors.leftMargin: Theme.space3
            anchors.right: end.left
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
                objectName: "hadith-pack-" + tile.packId + "-size"
                color: Theme.muted
                elide: Text.ElideRight
                font: ArabicStyles.familyFont("Amiri Quran", Theme.bodySmall.font.pixelSize)
                horizontalAlignment: Text.AlignLeft
                maximumLineCount: 1
                text: Bidi.isolate(tile.sizeLine)
                textFormat: Text.PlainText
                width: parent.width
            }

            Row {
                objectName: "hadith-pack-" + tile.packId + "-bar"
                spacing: Theme.space2
                topPadding: Theme.spaceHalf
                visible: tile.busy
                width: parent.width

                ProgressLine {
                    anchors.verticalCenter: parent.verticalCenter
                    indeterminate: tile.busy
                    name: tile.accessibleName
                    value: tile.progress
                    width: parent.width - percentText.width - parent.spacing
                }

                Text {
                    id: percentText

                    objectName: "hadith-pack-" + tile.packId + "-percent"
                    color: Theme.muted
                    font: Theme.monoFont(Theme.labelSmall.font.pixelSize, 600)
                    text: Bidi.isolate(L10n.digits(tile.percent))
                    textFormat: Text.PlainText
                }
            }

            Text {
                objectName: "hadith-pack-" + tile.packId + "-error"
                color: Theme.errorText
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignLeft
                text: tile.errorText
                textFormat: Text.PlainText
                visible: tile.errorText !== ""
                width: parent.width
                wrapMode: Text.Wrap
            }
        }

        Item {
            id: end

            anchors.right: parent.right
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.controlHeight
            width: Theme.controlHeight

            ProgressRing {
                objectName: "hadith-pack-" + tile.packId + "-ring"
                anchors.centerIn: parent
                progress: tile.trailing === "progress" ? tile.progress : 0
                visible: tile.trailing === "pending" || tile.trailing === "progress"

                Accessible.name: tile.accessibleName
            }

            Icon {
                objectName: "hadith-pack-" + tile.packId + "-download"
                anchors.centerIn: parent
                color: Theme.primary
                name: "download"
                visible: tile.trailing === "download"
            }

            HeaderIconButton {
                id: menuButton

                objectName: "hadith-pack-" + tile.packId + "-menu"
                anchors.centerIn: parent
                iconColor: Theme.primary
                iconName: "expand_more"
                label: L10n.t("hadithOpenTooltip")
                visible: tile.trailing === "menu"

                onClicked: menu.popup(menuButton, 0, menuButton.height)
            }
        }
    }

    Menu {
        id: menu

        palette.base: Theme.surface
        palette.highlight: Theme.highlight
        palette.text: Theme.text
        palette.window: Theme.surface
        palette.windowText: Theme.text

        background: Rectangle {
            readonly property real menuWidth: 200

            border.color: Theme.border
            color: Theme.surface
            implicitWidth: menuWidth
            radius: Theme.radiusControl
        }

        MenuItem {
            objectName: "hadith-pack-" + tile.packId + "-open"
            font: Theme.bodyMedium.font
            height: Theme.controlHeightLarge
            text: L10n.t("open")

            onTriggered: tile.openRequested()
        }
        MenuItem {
            objectName: "hadith-pack-" + tile.packId + "-remove"
            font: Theme.bodyMedium.font
            height: Theme.controlHeightLarge
            text: L10n.t("remove")

            onTriggered: tile.removeRequested()
        }
    }
}
