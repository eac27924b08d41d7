pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Today's six times at the saved place, the next one marked and the past ones muted, with the place
// button (the prayer setup sheet), the notification settings and three actions: the monthly
// timetable, the calendar export and the method. Without a place it asks for one in the settings.
Rectangle {
    id: card

    required property ShalatScreenModel vm

    signal setupRequested
    signal calendarRequested

    border.color: Theme.outline
    border.width: 1
    color: "transparent"
    implicitHeight: (vm.hasPlace ? withPlace.implicitHeight : noPlace.implicitHeight) + 2
    radius: Theme.cardRadius

    // An icon over a label of at most two lines.
    component CardAction: AbstractButton {
        id: action

        property string iconName

        activeFocusOnTab: true
        hoverEnabled: true
        implicitHeight: Math.max(Theme.controlHeightLarge, actionColumn.implicitHeight + 2 * Theme.space2)

        Accessible.name: text
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: action.visualFocus ? 2 : 0
            color: action.pressed ? Theme.pressedFill : action.hovered ? Theme.hoverFill : "transparent"
            radius: Theme.radiusControl
        }
        // qmllint disable deferred-property-id
        contentItem: Item {
            Column {
                id: actionColumn

                anchors.centerIn: parent
                spacing: Theme.space1
                width: parent.width - Theme.space2

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.primary
                    name: action.iconName
                    size: Theme.iconSize
                }

                Text {
                    color: Theme.text
                    elide: Text.ElideRight
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignHCenter
                    maximumLineCount: 2
                    text: action.text
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    // No place: the prompt and the way to the settings.
    Column {
        id: noPlace

        spacing: Theme.space3
        visible: !card.vm.hasPlace
        width: parent.width - 2 * Theme.space4
        x: Theme.space4
        y: Theme.space4

        bottomPadding: Theme.space4

        Kicker {
            text: L10n.t("nextPrayer")
            width: parent.width
        }

        Text {
            color: Theme.text
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignLeft
            lineHeight: Theme.bodyMedium.lineHeight
            text: L10n.t("setLocationPrompt")
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        AppButton {
            objectName: "shalat-settings"
            iconName: "settings"
            text: L10n.t("settings")

            onClicked: AppRouter.go("/settings")
        }
    }

    Column {
        id: withPlace

        visible: card.vm.hasPlace
        width: parent.width - 2
        x: 1
        y: 1

        Item {
            height: Math.max(Theme.controlHeightLarge, placeButton.implicitHeight)
            width: parent.width

            AbstractButton {
                id: placeButton

                objectName: "shalat-place"
                activeFocusOnTab: true
                anchors.left: parent.left
                anchors.leftMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                height: Math.max(Theme.controlHeightLarge, implicitHeight)
                hoverEnabled: true
                implicitHeight: placeRow.implicitHeight + 2 * Theme.space2
                width: Math.min(placeRow.implicitWidth + 2 * Theme.space2, parent.width - bell.width - Theme.space4)

                Accessible.name: card.vm.placeLabel
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: card.setupRequested()

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: placeButton.visualFocus ? 2 : 0
                    color: placeButton.pressed ? Theme.pressedFill : placeButton.hovered ? Theme.hoverFill : "transparent"
                    radius: Theme.radiusControl
                }
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Row {
                        id: placeRow

                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.space1
                        x: Theme.space2

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.primary
                            name: "location_on"
                            size: Theme.iconSizeSmall
                        }

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.text
                            elide: Text.ElideRight
                            font.family: Theme.bodyMedium.font.family
                            font.pixelSize: Theme.bodyMedium.font.pixelSize
                            font.weight: Font.DemiBold
                            horizontalAlignment: Text.AlignLeft
                            maximumLineCount: 1
                            text: card.vm.placeLabel
                            textFormat: Text.PlainText
                            width: Math.min(implicitWidth, card.width - bell.width - 3 * Theme.space4 - 2 * Theme.iconSizeSmall)
                        }

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.muted
                            name: "expand_more"
                            size: Theme.iconSizeSmall
                        }
                    }
                }
            }

            HeaderIconButton {
                id: bell

                objectName: "shalat-notifications"
                anchors.right: parent.right
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                iconName: "notifications"
                label: L10n.t("notifSettings")

                onClicked: AppRouter.push("/notifications")
            }
        }

        Rectangle {
            color: Theme.outline
            height: 1
            width: parent.width
        }

        Repeater {
            model: card.vm.times

            delegate: Item {
                id: row

                required property int index
                required property string prayer
                required property string name
                required property string time
                required property bool past
                required property bool next

                objectName: "shalat-time-" + prayer
                height: Math.max(Theme.listRowHeightLarge, nameText.implicitHeight + Theme.space4)
                width: withPlace.width

                Accessible.name: name + ", " + time + (next ? ", " + L10n.t("nextShort") : "")
                Accessible.role: Accessible.ListItem

                Rectangle {
                    anchors.fill: parent
                    color: Theme.selectedFill
                    visible: row.next
                }

                Rectangle {
                    color: Theme.outline
                    height: 1
                    visible: row.index > 0
                    width: parent.width
                }

                // The mark of the next prayer on the start side; the other rows keep the same gap.
                Rectangle {
                    id: bar

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.space4
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.primary
                    height: Theme.space6
                    radius: Theme.spaceHalf
                    visible: row.next
                    width: Theme.barThickness
                }

                Text {
                    id: nameText

                    anchors.left: bar.right
                    anchors.leftMargin: Theme.space3
                    anchors.right: nextKicker.visible ? nextKicker.left : timeText.left
                    anchors.rightMargin: Theme.space3
                    anchors.verticalCenter: parent.verticalCenter
                    color: row.past ? Theme.muted : Theme.text
                    elide: Text.ElideRight
                    font.family: Theme.bodyMedium.font.family
                    font.pixelSize: Theme.bodyMedium.font.pixelSize
                    font.weight: row.next ? Font.DemiBold : Font.Normal
                    horizontalAlignment: Text.AlignLeft
                    text: row.name
                    textFormat: Text.PlainText
                }

                Kicker {
                    id: nextKicker

                    anchors.right: timeText.left
                    anchors.rightMargin: Theme.space3
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.primary
                    maximumLineCount: 1
                    text: L10n.t("nextShort")
                    visible: row.next
                }

                Text {
                    id: timeText

                    anchors.right: parent.right
                    anchors.rightMargin: Theme.space4
                    anchors.verticalCenter: parent.verticalCenter
                    color: row.past ? Theme.muted : Theme.text
                    font: Theme.monoFont(15, row.next ? 600 : 500)
                    text: Bidi.isolate(row.time)
                    textFormat: Text.PlainText
                }
            }
        }

        Rectangle {
            color: Theme.outline
            height: 1
            width: parent.width
        }

        Row {
            id: actions

            readonly property real actionWidth: (width - 2 * Theme.space2 - 2 * spacing) / 3

            padding: Theme.space2
            spacing: Theme.space1
            width: parent.width

            CardAction {
                objectName: "shalat-timetable"
                iconName: "print"
                text: L10n.t("timetableTitle")
                width: actions.actionWidth

                onClicked: AppRouter.push("/prayer/timetable")
            }

            CardAction {
                objectName: "shalat-calendar"
                iconName: "calendar_month"
                text: L10n.t("calTile")
                width: actions.actionWidth

                onClicked: card.calendarRequested()
            }

            CardAction {
                objectName: "shalat-method"
                iconName: "tune"
                text: L10n.t("prayerMethodShort")
                width: actions.actionWidth

                onClicked: card.setupRequested()
            }
        }
    }
}
