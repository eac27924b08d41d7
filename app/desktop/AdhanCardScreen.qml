pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tavrel

// The adhan card: the prayer, its time, the dates and the du'a after the adhan, with Stop (while
// the recording plays), Prayed, Snooze and Close. Esc closes. Built from the route's query.
Rectangle {
    id: root

    property string prayer: "dhuhr"
    property var at: 0
    property var prayerAt: 0
    property string style: "window"
    property var from: null
    property bool hide: false

    readonly property real pad: 24

    color: Theme.canvas
    focus: true

    Component.onCompleted: root.forceActiveFocus()
    Keys.onEscapePressed: vm.close()

    AdhanCardModel {
        id: vm

        query: ({
                "prayer": root.prayer,
                "at": root.at,
                "prayerAt": root.prayerAt,
                "style": root.style,
                "from": root.from,
                "hide": root.hide
            })
    }

    component CardButton: AbstractButton {
        id: button

        property string kind: "text"  // "filled", "outlined" or "text"
        property string iconName

        Accessible.name: text
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()
        focusPolicy: Qt.StrongFocus
        height: Theme.fieldHeight
        hoverEnabled: true
        leftPadding: Theme.space5
        rightPadding: Theme.space5

        background: Rectangle {
            border.color: button.visualFocus ? Theme.focusRing : button.kind === "outlined" ? Theme.outline : "transparent"
            border.width: button.visualFocus ? 2 : 1
            color: button.kind === "filled" ? Theme.filledButtonBackground : button.hovered ? Theme.splash : "transparent"
            radius: height / 2
        }
        // The icon and the label in the middle of the button, however wide the column makes it.
        // qmllint disable deferred-property-id
        contentItem: Item {
            implicitHeight: content.implicitHeight
            implicitWidth: content.implicitWidth

            Row {
                id: content

                anchors.centerIn: parent
                spacing: Theme.space2

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: button.kind === "filled" ? Theme.filledButtonForeground : Theme.primary
                    name: button.iconName
                    size: 18
                    visible: button.iconName !== ""
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: button.kind === "filled" ? Theme.filledButtonForeground : button.kind === "text" ? Theme.primary : Theme.text
                    font: Theme.buttonLabel.font
                    text: button.text
                    textFormat: Text.PlainText
                }
            }
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: Math.max(height, column.implicitHeight + 2 * root.pad)
        contentWidth: width

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column

            spacing: Theme.space4
            width: Math.min(flick.width - 2 * root.pad, 640)
            x: (flick.width - width) / 2
            y: Math.max(root.pad, (flick.height - implicitHeight) / 2)

            Text {
                color: Theme.muted
                font: Theme.scriptFont(Theme.kicker, text)
                horizontalAlignment: Text.AlignHCenter
                objectName: "adhan-date"
                text: vm.dateLine
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Text {
                color: Theme.text
                font: Theme.adhanTitle.font
                horizontalAlignment: Text.AlignHCenter
                lineHeight: Theme.adhanTitle.lineHeight
                objectName: "adhan-title"
                text: vm.title
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Text {
                color: Theme.primary
                font: Theme.adhanTime.font
                horizontalAlignment: Text.AlignHCenter
                objectName: "adhan-time"
                text: Bidi.isolate(vm.time)
                textFormat: Text.PlainText
                width: parent.width
            }
            Text {
                color: Theme.muted
                font: Theme.scriptFont(Theme.kicker, text)
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("adhanDuaTitle")
                textFormat: Text.PlainText
                topPadding: Theme.space2
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Text {
                readonly property real px: Theme.headlineMedium.font.pixelSize * 26 / 22

                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.text
                font: ArabicStyles.familyFont("Amiri Quran", px)
                horizontalAlignment: Text.AlignHCenter
                lineHeight: px * 1.9
                lineHeightMode: Text.FixedHeight
                objectName: "adhan-dua"
                text: vm.dua
                textFormat: Text.PlainText
                // Held in from the card's edges: the Arabic's marks reach past its advance.
                width: parent.width - 2 * Theme.space4
                wrapMode: Text.WordWrap
                LayoutMirroring.enabled: false
            }
            Text {
                color: Theme.text
                font: Theme.bodyLarge.font
                horizontalAlignment: Text.AlignHCenter
                lineHeight: Theme.bodyLarge.lineHeight
                objectName: "adhan-translation"
                opacity: 0.75
                text: vm.translation
                textFormat: Text.PlainText
                visible: text !== ""
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Text {
                color: Theme.text
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignHCenter
                objectName: "adhan-source"
                opacity: 0.55
                text: "— " + vm.source
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.WordWrap
            }
            Item {
                height: Theme.space2
                width: 1
            }
            // One centred row where the buttons fit side by side, else one centred column of
            // buttons of one width.
            Grid {
                id: buttons

                readonly property real rowWidth: stop.visible * (stop.implicitWidth + columnSpacing) + prayed.implicitWidth + snooze.implicitWidth + close.implicitWidth + 2 * columnSpacing
                readonly property bool oneRow: rowWidth <= parent.width
                readonly property real columnWidth: Math.min(parent.width, Math.max(stop.visible ? stop.implicitWidth : 0, prayed.implicitWidth, snooze.implicitWidth, close.implicitWidth))

                anchors.horizontalCenter: parent.horizontalCenter
                columnSpacing: Theme.space2
                columns: oneRow ? 4 : 1
                rowSpacing: Theme.space2

                CardButton {
                    id: stop

                    width: buttons.oneRow ? implicitWidth : buttons.columnWidth

                    iconName: "stop"
                    kind: "outlined"
                    objectName: "adhan-stop"
                    text: L10n.t("adhanStop")
                    visible: vm.playing

                    onClicked: vm.stop()
                }
                CardButton {
                    id: prayed

                    width: buttons.oneRow ? implicitWidth : buttons.columnWidth

                    iconName: "check"
                    kind: "filled"
                    objectName: "adhan-prayed"
                    text: L10n.t("adhanPrayed")

                    onClicked: vm.prayed()
                }
                CardButton {
                    id: snooze

                    width: buttons.oneRow ? implicitWidth : buttons.columnWidth

                    iconName: "snooze"
                    kind: "outlined"
                    objectName: "adhan-snooze"
                    text: L10n.t("adhanSnooze")

                    onClicked: vm.snooze()
                }
                CardButton {
                    id: close

                    width: buttons.oneRow ? implicitWidth : buttons.columnWidth

                    kind: "text"
                    objectName: "adhan-close"
                    text: L10n.t("adhanClose")

                    onClicked: vm.close()
                }
            }
        }
    }
}
