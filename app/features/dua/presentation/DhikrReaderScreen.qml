pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One item of a du'a category with its tap counter: the Arabic, the transliteration, the
// translation and the source, copy and share, and a bottom bar with previous and next, the
// automatic advance, reset and the counter. The counter turns gold once an item with a target
// reaches it; with the advance on, the next item follows 350 ms later. The stored count shows
// again whenever the item or the page shows again.
ScreenBase {
    id: root

    property string catId
    property int itemIdx: 0

    objectName: "dhikr-reader"
    title: vm.title
    status: vm.status === "ready" && vm.missing ? "empty" : vm.status
    emptyText: "Not found"
    errorText: vm.error
    actions: [
        ReadingOptionsButton {
        },
        Text {
            objectName: "dhikr-position"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            color: Theme.muted
            font: Theme.labelSmall.font
            text: Bidi.isolate(vm.position)
            textFormat: Text.PlainText
            visible: vm.position !== ""
        }
    ]

    onVisibleChanged: {
        if (visible)
            vm.loadCount();
    }

    DhikrReaderModel {
        id: vm

        categoryId: root.catId
        index: root.itemIdx

        onEveningOfferWanted: {
            const offer = ReminderOffers.dailyReminderOffer(root, "evening");
            RootMessenger.show(L10n.t("dailyOfferEvening"), 6000, L10n.t("remindMe"), offer);
        }
        onMessage: (text, ms) => {
            if (root.visible)
                RootMessenger.show(text, ms);
        }
    }

    Flickable {
        id: flick

        anchors.bottom: bar.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: body.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Item {
            height: body.implicitHeight
            width: flick.width

            CitationTarget {
                anchors.fill: parent
                textFunction: () => vm.copyText
            }

            Column {
                id: body

                spacing: Theme.space4
                width: parent.width - 2 * Theme.space4
                x: Theme.space4
                y: Theme.space4

                Rectangle {
                    color: Theme.goldFill
                    height: reciteLabel.implicitHeight + 2 * Theme.space1
                    radius: height / 2
                    visible: vm.reciteText !== ""
                    width: reciteLabel.implicitWidth + 2 * Theme.space3

                    Text {
                        id: reciteLabel

                        anchors.centerIn: parent
                        color: Theme.goldText
                        font: Theme.labelSmall.font
                        text: vm.reciteText
                        textFormat: Text.PlainText
                    }
                }
                DuaTexts {
                    arabic: vm.arabic
                    source: vm.source
                    trans: vm.trans
                    transLarge: true
                    translation: vm.translation
                    width: parent.width
                }
                Row {
                    spacing: Theme.space2

                    AppButton {
                        objectName: "dua-copy"
                        iconName: "content_copy"
                        kind: "outlined"
                        text: L10n.t("shareCopyText")

                        onClicked: vm.copy()
                    }
                    AppButton {
                        objectName: "dua-share"
                        iconName: "share"
                        kind: "outlined"
                        text: L10n.t("share")

                        onClicked: ShareAyah.showShareAyahPicker(root, vm.sharePayload)
                    }
                }
            }
        }
    }

    Rectangle {
        id: bar

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        color: Theme.surface
        height: counter.height + 2 * Theme.space3

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            color: Theme.outline
            height: 1
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            HeaderIconButton {
                objectName: "dhikr-previous"
                enabled: vm.canPrevious
                iconName: "chevron_left"
                label: L10n.t("previousShort")

                onClicked: vm.previous()
            }
            HeaderIconButton {
                objectName: "dhikr-next"
                enabled: vm.canNext
                iconName: "chevron_right"
                label: L10n.t("nextShort")

                onClicked: vm.next()
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space2

            HeaderIconButton {
                objectName: "dhikr-auto-advance"
                anchors.verticalCenter: parent.verticalCenter
                iconColor: vm.autoAdvance ? Theme.primary : Theme.muted
                iconFilled: vm.autoAdvance
                iconName: "fast_forward"
                label: L10n.t("dhikrAutoAdvance")

                Accessible.checkable: true
                Accessible.checked: vm.autoAdvance
                onClicked: vm.toggleAutoAdvance()
            }
            HeaderIconButton {
                objectName: "dhikr-reset"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "restart_alt"
                label: L10n.t("dhikrResetTooltip")

                onClicked: vm.reset()
            }
            AbstractButton {
                id: counter

                readonly property real diameter: 64

                objectName: "dhikr-counter"
                activeFocusOnTab: true
                height: diameter
                width: diameter

                Accessible.name: vm.counterLabel
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: vm.tap()

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: counter.visualFocus ? 2 : 0
                    color: vm.done ? Theme.gold : Theme.primary
                    radius: width / 2

                    Behavior on color  {
                        ColorAnimation {
                            duration: 140
                        }
                    }
                }
                contentItem: Text {
                    color: vm.done ? Theme.onGold : Theme.onAccent
                    font.family: Theme.titleLarge.font.family
                    font.pixelSize: vm.count >= 100 ? Theme.titleMedium.font.pixelSize : Theme.titleLarge.font.pixelSize
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.number(vm.count)
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter

                    Behavior on color  {
                        ColorAnimation {
                            duration: 140
                        }
                    }
                }
            }
        }
    }
}
