pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Today's events of Islamic history (by today's Hijri date); a tap opens the event's sheet. Takes
// no space on a day without events.
Rectangle {
    id: card

    border.color: Theme.outline
    border.width: 1
    color: "transparent"
    implicitHeight: history.today.count > 0 ? column.implicitHeight + 32 : 0
    implicitWidth: Theme.cardMinWidth
    objectName: "on-this-day"
    radius: Theme.cardRadius
    visible: history.today.count > 0

    HistoryCardsModel {
        id: history
    }

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.right: parent.right
        anchors.rightMargin: Theme.space2
        anchors.top: parent.top
        anchors.topMargin: Theme.space4
        spacing: Theme.space2

        Kicker {
            text: L10n.t("onThisDay")
            width: parent.width - 6
        }

        Repeater {
            model: history.today

            AbstractButton {
                id: row

                required property string eventId
                required property string title
                required property string summary
                required property string year

                activeFocusOnTab: true
                hoverEnabled: true
                implicitHeight: texts.implicitHeight + 16
                objectName: "history-" + row.eventId
                width: column.width

                Accessible.name: row.title
                Accessible.role: Accessible.Link
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: row.visualFocus ? 2 : 0
                    color: row.hovered ? Theme.splash : "transparent"
                    radius: Theme.radiusControl
                }
                // The content names its parts (ids), so it is built at once: intended.
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Column {
                        id: texts

                        anchors.left: parent.left
                        anchors.right: chevron.left
                        anchors.rightMargin: Theme.space2
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space1

                        Text {
                            color: Theme.text
                            font: Theme.scriptFont(Theme.titleMedium, text)
                            horizontalAlignment: Text.AlignLeft
                            text: row.title
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap
                        }

                        Text {
                            color: Theme.muted
                            elide: Text.ElideRight
                            font: Theme.scriptFont(Theme.bodySmall, text)
                            horizontalAlignment: Text.AlignLeft
                            maximumLineCount: 2
                            text: row.summary
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap
                        }

                        Text {
                            color: Theme.muted
                            font: Theme.labelFont(text, 10.5, 400, 0.6)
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
                        size: 18
                    }
                }

                onClicked: Sheets.open(card, "qrc:/Tavrel/features/history/presentation/HistoryEventSheet.qml", {
                        "event": history.event(row.eventId)
                    })
            }
        }

        RemindMeChip {
            kind: "history"
            label: L10n.t("historyOfferEachMorning")
        }
    }
}
