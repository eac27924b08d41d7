import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One event of Islamic history: its date, title, summary, a note on the date, the sources and,
// when it has one, "Read more", which closes the sheet (result true) and opens the event's route.
// Open it with showHistoryEventSheet: Sheets.open(item, url, {event}) answers true when the link
// was followed, false when the sheet was dismissed.
BottomSheet {
    id: sheet

    // HistoryCardsModel.event(id): id, dateLabel, title, summary, dateNote, sources, link.
    property var event: ({})

    columnSpacing: Theme.space2
    marginBottom: 24
    marginLeft: 22
    marginRight: 22
    maxExtent: 0.85
    openingExtent: 0.6
    result: false

    Text {
        color: Theme.primary
        font: Theme.labelFont(text, 11, 500, 0.8)
        horizontalAlignment: Text.AlignLeft
        text: sheet.event.dateLabel || ""
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.titleLarge, text)
        horizontalAlignment: Text.AlignLeft
        text: sheet.event.title || ""
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.Heading
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.bodyMedium, text)
        horizontalAlignment: Text.AlignLeft
        lineHeight: Theme.bodyMedium.lineHeight
        text: sheet.event.summary || ""
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Rectangle {
        readonly property bool shown: (sheet.event.dateNote || "") !== ""

        objectName: "history-date-note"
        border.color: Theme.goldOutline
        border.width: 1
        color: Theme.goldFill
        height: shown ? note.implicitHeight + 20 : 0
        radius: Theme.radiusControl
        visible: shown
        width: parent.width

        Icon {
            id: noteIcon

            anchors.left: parent.left
            anchors.leftMargin: Theme.space2
            anchors.top: parent.top
            anchors.topMargin: Theme.space2
            color: Theme.goldText
            name: "info_outline"
            size: 18
        }

        Text {
            id: note

            anchors.left: noteIcon.right
            anchors.leftMargin: Theme.space2
            anchors.right: parent.right
            anchors.rightMargin: Theme.space2
            anchors.top: parent.top
            anchors.topMargin: Theme.space2
            color: Theme.text
            font: Theme.scriptFont(Theme.bodySmall, text)
            horizontalAlignment: Text.AlignLeft
            text: sheet.event.dateNote || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }

    Kicker {
        text: L10n.t("historySources")
        width: parent.width
    }

    Repeater {
        model: sheet.event.sources || []

        Item {
            required property string modelData

            height: sourceText.implicitHeight + 4
            width: parent ? parent.width : 0

            Rectangle {
                id: bullet

                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceHalf
                color: Theme.muted
                height: Theme.bulletSize
                radius: height / 2
                width: Theme.bulletSize
                y: 8
            }

            Text {
                id: sourceText

                anchors.left: bullet.right
                anchors.leftMargin: Theme.space2
                anchors.right: parent.right
                color: Theme.text
                font: Theme.scriptFont(Theme.bodySmall, text)
                horizontalAlignment: Text.AlignLeft
                text: parent.modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
        }
    }

    Button {
        id: readMore

        objectName: "history-read-more"
        font: Theme.buttonLabel.font
        leftPadding: Theme.space4
        rightPadding: Theme.space4
        text: L10n.t("historyReadMore")
        visible: (sheet.event.link || "") !== ""

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: readMore.visualFocus ? 2 : 0
            color: readMore.hovered ? Theme.accentChipHover : Theme.accentChip
            radius: height / 2
        }
        contentItem: Row {
            spacing: Theme.space2

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                name: "menu_book"
                size: 18
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font: readMore.font
                text: readMore.text
                textFormat: Text.PlainText
            }
        }

        onClicked: {
            const link = sheet.event.link;
            sheet.result = true;
            sheet.close();
            AppRouter.push(link);
        }
    }
}
