pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The month timetable: every day of the shown month with its Hijri date, Imsak in Ramadan and the
// six times; month navigation, printing and saving as PDF.
ScreenBase {
    id: root

    readonly property bool narrow: contentItem.width < 560
    readonly property real dateWidth: narrow ? 96 : 92
    readonly property real hijriWidth: narrow ? 0 : 150
    readonly property int timeColumns: vm.hasImsak ? 7 : 6
    readonly property color secondary: Theme.secondaryText

    title: L10n.t("timetableTitle")

    TimetableScreenModel {
        id: vm
    }

    Text {
        objectName: "timetable-no-place"
        anchors.centerIn: parent
        color: Theme.text
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignHCenter
        text: L10n.t("setLocationPrompt")
        textFormat: Text.PlainText
        visible: !vm.hasPlace
        width: Math.min(parent.width - 48, 420)
        wrapMode: Text.Wrap
    }

    Column {
        id: controls

        spacing: Theme.space3
        visible: vm.hasPlace
        width: parent.width - 32
        x: 16
        y: 4

        Item {
            height: Theme.fieldHeight
            width: parent.width

            HeaderIconButton {
                objectName: "timetable-previous"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                iconColor: Theme.text
                iconName: "chevron_left"
                label: L10n.t("timetablePrevMonth")
                onClicked: vm.previousMonth()
            }

            Text {
                objectName: "timetable-month"
                anchors.centerIn: parent
                color: Theme.text
                font: Theme.titleMedium.font
                text: vm.monthTitle
                textFormat: Text.PlainText
            }

            HeaderIconButton {
                objectName: "timetable-next"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                iconColor: Theme.text
                iconName: "chevron_right"
                label: L10n.t("timetableNextMonth")
                onClicked: vm.nextMonth()
            }
        }

        // Side by side, or one above the other where half the width would cut their labels.
        Grid {
            id: actions

            readonly property real buttonWidth: (width - (columns - 1) * columnSpacing) / columns

            columnSpacing: Theme.space2
            columns: width >= 2 * Math.max(print.implicitWidth, save.implicitWidth) + columnSpacing ? 2 : 1
            rowSpacing: Theme.space2
            width: parent.width

            ActionButton {
                id: print

                objectName: "timetable-print"
                filled: true
                iconName: "print"
                text: L10n.t("timetablePrint")
                width: actions.buttonWidth
                onClicked: vm.printDocument()
            }

            ActionButton {
                id: save

                objectName: "timetable-save"
                iconName: "picture_as_pdf"
                text: L10n.t("timetableSave")
                width: actions.buttonWidth
                onClicked: messages.show(vm.savePdf())
            }
        }
    }

    Text {
        id: hijriNote

        anchors.top: controls.bottom
        anchors.topMargin: Theme.space2
        color: Theme.muted
        font: Theme.bodySmall.font
        horizontalAlignment: Text.AlignHCenter
        text: L10n.t("timetableNoHijri")
        textFormat: Text.PlainText
        visible: vm.hasPlace && vm.outsideHijriRange
        width: parent.width
        wrapMode: Text.Wrap
    }

    Rectangle {
        id: heads

        objectName: "timetable-heads"
        color: Theme.canvas
        height: Theme.iconButtonSize
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: hijriNote.visible ? hijriNote.bottom : controls.bottom
        anchors.topMargin: Theme.space2
        visible: vm.hasPlace

        Row {
            anchors.fill: parent
            anchors.leftMargin: Theme.space4
            anchors.rightMargin: Theme.space4

            Item {
                height: parent.height
                width: root.dateWidth + root.hijriWidth
            }

            Repeater {
                model: (vm.hasImsak ? [L10n.t("timetableImsak")] : []).concat([L10n.t("fajr"), L10n.t("sunrise"), L10n.t("dhuhr"), L10n.t("asr"), L10n.t("maghrib"), L10n.t("isha")])

                delegate: Text {
                    required property string modelData

                    color: root.secondary
                    font: Theme.labelFont(modelData, 11.5, 600, 0, false)
                    fontSizeMode: Text.HorizontalFit
                    height: parent.height
                    horizontalAlignment: Text.AlignHCenter
                    minimumPixelSize: 8
                    text: modelData
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    width: (table.width - 32 - root.dateWidth - root.hijriWidth) / root.timeColumns
                }
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            color: Theme.outline
            height: 1
            width: parent.width
        }
    }

    ListView {
        id: table

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heads.bottom
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: vm.rows
        visible: vm.hasPlace

        // Today's row in view when today's month is shown, a little below the top.
        function showToday() {
            if (vm.todayRow >= 0)
                positionViewAtIndex(Math.max(0, vm.todayRow - 2), ListView.Beginning);
        }

        Component.onCompleted: showToday()

        Connections {
            function onTodayRowChanged() {
                table.showToday();
            }

            target: vm
        }

        ScrollBar.vertical: ScrollBar {
        }

        delegate: Item {
            id: row

            required property int day
            required property string date
            required property string hijri
            required property string imsak
            required property var times
            required property bool today

            objectName: "timetable-row-" + day
            height: root.narrow ? 48 : 38
            width: table.width

            Accessible.name: (today ? L10n.t("today") + ", " : "") + date + ", " + hijri + ", " + times.join(", ")
            Accessible.role: Accessible.ListItem

            Rectangle {
                anchors.fill: parent
                color: Theme.selectedFill
                visible: row.today
            }

            Row {
                anchors.fill: parent
                anchors.leftMargin: Theme.space4
                anchors.rightMargin: Theme.space4

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.dateWidth

                    Text {
                        color: Theme.text
                        elide: Text.ElideRight
                        font.bold: row.today
                        font.family: Theme.bodyMedium.font.family
                        font.pixelSize: Theme.bodyMedium.font.pixelSize
                        horizontalAlignment: Text.AlignLeft
                        text: row.date
                        textFormat: Text.PlainText
                        width: parent.width
                    }

                    Text {
                        color: root.secondary
                        elide: Text.ElideRight
                        font: Theme.bodySmall.font
                        horizontalAlignment: Text.AlignLeft
                        text: row.hijri
                        textFormat: Text.PlainText
                        visible: root.narrow
                        width: parent.width
                    }
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: root.secondary
                    elide: Text.ElideRight
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    text: row.hijri
                    textFormat: Text.PlainText
                    visible: !root.narrow
                    width: root.hijriWidth
                }

                Repeater {
                    model: (vm.hasImsak ? [row.imsak] : []).concat(row.times)

                    delegate: Text {
                        required property string modelData

                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        font: Theme.monoFont(14, 500)
                        fontSizeMode: Text.HorizontalFit
                        horizontalAlignment: Text.AlignHCenter
                        minimumPixelSize: 9
                        text: modelData
                        textFormat: Text.PlainText
                        width: (table.width - 32 - root.dateWidth - root.hijriWidth) / root.timeColumns
                    }
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                color: Theme.outline
                height: 0.5
                width: parent.width
            }
        }
    }

    MessageBar {
        id: messages
    }

    component ActionButton: AppButton {
        property bool filled: false

        height: Theme.fieldHeight
        iconSize: 18
        kind: filled ? "filled" : "outlined"
    }
}
