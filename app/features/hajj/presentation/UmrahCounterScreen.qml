import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Seven rounds of tawaf or seven laps of sa'i, one tap on the large card each: the count, the
// round or lap about to be walked and, once all seven are done, a gold card. Undo takes one back;
// starting again asks first. The count is kept for six hours, and the supplications of the way
// follow below.
ScreenBase {
    id: root

    // "say" for sa'i, anything else tawaf (the route's "mode").
    property string mode: "tawaf"

    objectName: "umrah-counter"
    title: vm.title
    contentMaxWidth: Theme.sheetMaxWidth
    actions: [
        HeaderIconButton {
            objectName: "umrah-undo"
            enabled: vm.count > 0
            iconName: "undo"
            label: L10n.t("undo")
            opacity: enabled ? 1 : 0.45

            onClicked: vm.undo()
        },
        HeaderIconButton {
            objectName: "umrah-reset"
            enabled: vm.count > 0
            iconName: "refresh"
            label: L10n.t("umrahReset")
            opacity: enabled ? 1 : 0.45

            onClicked: {
                confirm.ask().then(yes => {
                        // The screen may have closed while the question was open.
                        if (yes && vm)
                            vm.reset();
                    });
            }
        }
    ]

    UmrahCounterModel {
        id: vm

        mode: root.mode
    }

    ConfirmDialog {
        id: confirm

        body: L10n.t("umrahResetConfirm")
        confirmName: "umrah-reset-ok"
        confirmText: L10n.t("umrahReset")
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space4
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space4

            AbstractButton {
                id: tapCard

                // The card's own type: the count to read at a glance while walking.
                readonly property real countPx: 96
                readonly property real progressPx: 18
                readonly property color ink: vm.done ? Theme.goldText : Theme.accent

                objectName: "umrah-tap"
                activeFocusOnTab: true
                implicitHeight: Math.max(300, cardText.implicitHeight + 2 * Theme.space6)
                width: parent.width

                Accessible.name: vm.counterLabel
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: vm.tap()

                background: Rectangle {
                    border.color: tapCard.visualFocus ? Theme.focusRing : (vm.done ? Theme.goldOutline : Theme.accentOutline)
                    border.width: tapCard.visualFocus ? 3 : 2
                    color: vm.done ? Theme.goldFill : (tapCard.pressed ? Theme.accentFillHover : Theme.accentFill)
                    radius: Theme.cardRadius
                }
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Column {
                        id: cardText

                        anchors.centerIn: parent
                        spacing: Theme.space2
                        width: parent.width - 2 * Theme.space4

                        Text {
                            objectName: "umrah-counter-round"
                            color: tapCard.ink
                            font: Theme.monoFont(tapCard.countPx, 600)
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.number(vm.count)
                            textFormat: Text.PlainText
                            width: parent.width
                        }
                        Text {
                            objectName: "umrah-progress"
                            color: Theme.text
                            font.family: Theme.bodyLarge.font.family
                            font.pixelSize: tapCard.progressPx
                            font.weight: Font.DemiBold
                            horizontalAlignment: Text.AlignHCenter
                            text: vm.progress
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "umrah-hint"
                            color: Theme.secondaryText
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignHCenter
                            text: vm.hint
                            textFormat: Text.PlainText
                            visible: !vm.done
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            Text {
                objectName: "umrah-kept-note"
                color: Theme.secondaryText
                font: Theme.bodySmall.font
                text: L10n.t("umrahKeptNote")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
            Kicker {
                text: L10n.t("umrahDhikrHeader")
                width: parent.width
            }
            Repeater {
                model: vm.dhikr

                UmrahDhikrCard {
                }
            }
            Text {
                color: Theme.secondaryText
                font: Theme.bodySmall.font
                text: L10n.t("umrahDhikrNote")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }
}
