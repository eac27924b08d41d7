import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A relative in a family row. A prophet is a link (primary tint, person icon) to his page; anyone
// else is an outlined chip with the Arabic name after the name, and a click asks for the info
// sheet (`infoRequested`).
AbstractButton {
    id: chip

    // {nodeId, text, nameAr, isProphet, route}
    property var person: ({})
    readonly property bool prophet: person.isProphet === true

    signal infoRequested(string nodeId)

    activeFocusOnTab: true
    hoverEnabled: true
    objectName: "person-" + (person.nodeId || "")
    implicitHeight: Math.max(Theme.chipHeight, content.implicitHeight + Theme.space2)
    implicitWidth: content.implicitWidth + 2 * Theme.space3

    Accessible.name: person.text + (person.nameAr ? " " + person.nameAr : "")
    Accessible.role: prophet ? Accessible.Link : Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    onClicked: {
        if (prophet)
            AppRouter.push(person.route);
        else
            infoRequested(person.nodeId);
    }

    background: Rectangle {
        border.color: chip.visualFocus ? Theme.focusRing : chip.prophet ? Theme.accentOutline : Theme.outline
        border.width: chip.visualFocus ? 2 : 1
        color: chip.prophet ? (chip.hovered ? Theme.accentChipHover : Theme.accentChip) : chip.hovered ? Theme.hoverFill : "transparent"
        radius: height / 2
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        Row {
            id: content

            anchors.centerIn: parent
            spacing: Theme.space1

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: "person"
                size: Theme.iconSizeSmall
                visible: chip.prophet
            }

            Text {
                id: latin

                anchors.verticalCenter: parent.verticalCenter
                color: chip.prophet ? Theme.primary : Theme.muted
                font.family: Theme.bodyMedium.font.family
                font.pixelSize: Theme.bodyMedium.font.pixelSize
                font.weight: chip.prophet ? Font.DemiBold : Font.Normal
                text: chip.person.text || ""
                textFormat: Text.PlainText
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                font: ArabicStyles.familyFont("Amiri Quran", Theme.bodyMedium.font.pixelSize * 1.15)
                // The Qur'an face's tall line would make these chips taller than a prophet's.
                height: latin.implicitHeight
                text: chip.person.nameAr || ""
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                visible: text !== ""
            }
        }
    }
}
