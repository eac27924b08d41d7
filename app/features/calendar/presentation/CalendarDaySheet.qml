pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A marked day of the Hijri calendar: its event with the description, the date in both calendars,
// and the history of the day; a history row opens that event's sheet, and following its link
// closes this sheet too. Open with Sheets.open(item, url, {vm}) after vm.selectDay(day).
BottomSheet {
    id: sheet

    required property CalendarScreenModel vm

    columnSpacing: Theme.space3
    marginBottom: Theme.space6
    marginLeft: Theme.space6
    marginRight: Theme.space6
    maxExtent: 0.85
    openingExtent: 0.55

    HistoryCardsModel {
        id: history
    }

    Row {
        spacing: Theme.space2
        visible: sheet.vm.dayTitle !== ""
        width: parent.width

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            color: sheet.vm.dayKind === "fasting" ? Theme.goldControl : Theme.primary
            height: Theme.space2
            radius: height / 2
            width: Theme.space2
        }

        Text {
            objectName: "cal-sheet-title"
            color: Theme.text
            font: Theme.serifFont(20, 600)
            horizontalAlignment: Text.AlignLeft
            text: sheet.vm.dayTitle
            textFormat: Text.PlainText
            width: parent.width - Theme.space4
            wrapMode: Text.Wrap
        }
    }

    Text {
        objectName: "cal-sheet-date"
        color: Theme.secondaryText
        font: Theme.labelFont(text, 11, 500, 0.4)
        horizontalAlignment: Text.AlignLeft
        text: sheet.vm.dayDateLine
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Text {
        color: Theme.text
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignLeft
        lineHeight: Theme.bodyMedium.lineHeight
        text: sheet.vm.dayDescription
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap
    }

    Kicker {
        text: L10n.t("onThisDay")
        topPadding: Theme.space2
        visible: sheet.vm.dayHistory.count > 0
        width: parent.width
    }

    Repeater {
        model: sheet.vm.dayHistory

        delegate: AbstractButton {
            id: row

            required property string eventId
            required property string title
            required property string year

            objectName: "cal-history-item-" + eventId
            activeFocusOnTab: true
            hoverEnabled: true
            implicitHeight: Math.max(Theme.listRowHeightLarge, texts.implicitHeight + 2 * Theme.space2)
            width: parent ? parent.width : 0

            Accessible.name: title + ", " + year
            Accessible.role: Accessible.Button
            Keys.onReturnPressed: clicked()
            Keys.onSpacePressed: clicked()
            onClicked: Sheets.open(sheet, "qrc:/Tavrel/features/history/presentation/HistoryEventSheet.qml", {
                    "event": history.event(row.eventId)
                }).then(followed => {
                    if (followed)
                        sheet.close();
                })

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: row.visualFocus ? 2 : 0
                color: row.pressed ? Theme.pressedFill : row.hovered ? Theme.hoverFill : "transparent"
                radius: Theme.radiusControl

                Rectangle {
                    color: Theme.divider
                    height: 1
                    width: parent.width
                }
            }
            // qmllint disable deferred-property-id
            contentItem: Item {
                Column {
                    id: texts

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.space2
                    anchors.right: chevron.left
                    anchors.rightMargin: Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceHalf

                    Text {
                        color: Theme.text
                        font: Theme.scriptFont(Theme.bodyMedium, text)
                        horizontalAlignment: Text.AlignLeft
                        text: row.title
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    Text {
                        color: Theme.secondaryText
                        font: Theme.labelFont(text, 11, 500, 0.4)
                        horizontalAlignment: Text.AlignLeft
                        text: row.year
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                }

                Icon {
                    id: chevron

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    name: "chevron_right"
                    size: Theme.iconSizeSmall
                }
            }
        }
    }
}
