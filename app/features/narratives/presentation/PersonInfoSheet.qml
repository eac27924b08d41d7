import QtQuick
import Tavrel

// What the family table knows of a relative who is not a prophet: the name (and the Arabic name
// at the end), the relation as a badge (gold for a wife), the note, and the line saying there is
// no reading of its own. Open it with Sheets.open(item, url, {person: vm.person(nodeId)}).
BottomSheet {
    id: sheet

    // ProphetDetailModel.person(id): name, nameAr, relation, isWife, note, notNamed.
    property var person: ({})

    columnSpacing: Theme.space3
    marginBottom: 24
    marginLeft: 22
    marginRight: 22
    maxExtent: 0.7
    openingExtent: 0.4

    Item {
        implicitHeight: Math.max(name.implicitHeight, arabic.implicitHeight)
        width: parent.width

        Text {
            id: name

            objectName: "person-name"
            anchors.left: parent.left
            anchors.right: arabic.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font: Theme.scriptFont(Theme.titleLarge, text)
            horizontalAlignment: Text.AlignLeft
            text: sheet.person.name || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap

            Accessible.role: Accessible.Heading
        }

        Text {
            id: arabic

            objectName: "person-name-ar"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font: ArabicStyles.familyFont("Amiri Quran", Theme.titleLarge.font.pixelSize * 1.3)
            text: sheet.person.nameAr || ""
            textFormat: Text.PlainText
            visible: text !== ""
            width: text !== "" ? implicitWidth : 0
        }
    }

    Rectangle {
        objectName: "person-relation"
        anchors.left: parent.left
        border.color: sheet.person.isWife ? Theme.goldOutline : Theme.accentOutline
        border.width: 1
        color: sheet.person.isWife ? Theme.goldFill : Theme.accentChip
        implicitHeight: relation.implicitHeight + Theme.space1 * 2
        implicitWidth: Math.min(parent.width, relation.implicitWidth + Theme.space2 * 2)
        radius: Theme.radiusSmall
        visible: (sheet.person.relation || "") !== ""

        Text {
            id: relation

            anchors.centerIn: parent
            color: sheet.person.isWife ? Theme.goldText : Theme.primary
            elide: Text.ElideRight
            font: Theme.labelFont(text, 11, 600, 0.8)
            text: sheet.person.relation || ""
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, parent.width - Theme.space2 * 2)
        }
    }

    Text {
        objectName: "person-note"
        color: Theme.text
        font: Theme.scriptFont(Theme.bodyMedium, text)
        horizontalAlignment: Text.AlignLeft
        lineHeight: Theme.bodyMedium.lineHeight
        text: sheet.person.note || ""
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap
    }

    Text {
        objectName: "person-not-named"
        color: Theme.muted
        font.family: Theme.bodySmall.font.family
        font.italic: true
        font.pixelSize: Theme.bodySmall.font.pixelSize
        horizontalAlignment: Text.AlignLeft
        text: sheet.person.notNamed || ""
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }
}
