pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavrel

// The recitation bar: progress line, title with detail, the buttons (all of them from 476 pixels
// of row width, else a menu for loop, queue, sleep and speed) and the sleep line. It takes no
// height while nothing is current; with `padBottom` it keeps clear of the bottom system inset.
Item {
    id: bar

    property bool padBottom: false
    // The narrow row's menu, once shown.
    property MiniMenu menu: null
    // The bottom system inset (none on the desktop).
    property real bottomInset: 0
    readonly property bool wide: vm.wideLayout(mainRow.width)
    readonly property bool secondLine: vm.hasSecondLine(vm.detail, wide, vm.loopMode)

    function showQueueSheet() {
        Sheets.open(bar, "qrc:/Tavrel/features/quran_audio/presentation/MiniQueueSheet.qml", {});
    }
    function showSleepSheet() {
        Sheets.open(bar, "qrc:/Tavrel/features/quran_audio/presentation/MiniSleepTimerSheet.qml", {});
    }
    function showSpeedSheet() {
        Sheets.open(bar, "qrc:/Tavrel/features/quran_audio/presentation/MiniSpeedSheet.qml", {});
    }
    // The narrow row's menu (loop, queue, sleep, speed) under its button, built when first shown
    // (its check marks are images, whose reading loads Qt's image plug-ins).
    function showMenu() {
        if (!bar.menu)
            bar.menu = menuComponent.createObject(bar);
        bar.menu.popup(moreButton, 0, moreButton.height);
    }
    function loopIcon() {
        return vm.loopMode === "one" ? "repeat_one_on" : vm.loopMode === "all" ? "repeat_on" : "repeat";
    }

    implicitHeight: (vm.shown ? body.implicitHeight : 0) + (padBottom ? bottomInset : 0)
    visible: vm.shown || (padBottom && bottomInset > 0)

    AudioMiniPlayerModel {
        id: vm
    }

    Rectangle {
        id: body

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        color: Theme.cardSurface
        implicitHeight: column.implicitHeight
        visible: vm.shown

        Rectangle {
            anchors.top: parent.top
            color: Theme.border
            height: 1
            width: parent.width
        }

        Column {
            id: column

            width: parent.width

            // Progress line: its own item, so a position update repaints nothing else.
            Item {
                objectName: "mini-progress"
                height: Theme.strokeBold
                width: parent.width

                Rectangle {
                    anchors.left: parent.left
                    color: Theme.primary
                    height: parent.height
                    width: parent.width * vm.progress
                }
            }

            RowLayout {
                id: mainRow

                height: Theme.listRowHeightLarge
                spacing: Theme.spaceHalf
                width: parent.width - 16
                x: 8

                Column {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.space2
                    spacing: Theme.spaceHalf

                    Text {
                        objectName: "mini-title"
                        color: Theme.text
                        elide: Text.ElideRight
                        font: Theme.titleMedium.font
                        horizontalAlignment: Text.AlignLeft
                        maximumLineCount: 1
                        text: vm.title
                        textFormat: Text.PlainText
                        width: parent.width
                    }

                    Row {
                        spacing: Theme.space1
                        visible: bar.secondLine
                        width: parent.width

                        Icon {
                            Accessible.ignored: false
                            Accessible.name: L10n.t("loopModeItem").replace("{mode}", L10n.t(vm.loopModeKey))
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.primary
                            name: bar.loopIcon()
                            size: 14
                            visible: !bar.wide && vm.loopMode !== "off"
                        }

                        Text {
                            color: Theme.muted
                            elide: Text.ElideRight
                            font: Theme.bodySmall.font
                            horizontalAlignment: Text.AlignLeft
                            text: Bidi.isolate(vm.detail)
                            textFormat: Text.PlainText
                            visible: vm.detail !== ""
                        }
                    }
                }

                HeaderIconButton {
                    objectName: "mini-loop"
                    Accessible.description: L10n.t(vm.loopModeKey)
                    iconColor: vm.loopMode === "off" ? Theme.muted : Theme.primary
                    iconName: bar.loopIcon()
                    label: L10n.t("a11yLoop")
                    opacity: vm.loopMode === "off" ? 0.5 : 1
                    visible: bar.wide

                    onClicked: vm.cycleLoop()
                }

                // Previous, play, next keep their order and direction in Arabic too, like the
                // media symbols themselves.
                RowLayout {
                    spacing: Theme.spaceHalf
                    LayoutMirroring.childrenInherit: true
                    LayoutMirroring.enabled: false

                    HeaderIconButton {
                        objectName: "mini-previous"
                        enabled: vm.previousEnabled
                        iconColor: Theme.text
                        iconName: "skip_previous"
                        label: L10n.t("previousShort")
                        opacity: enabled ? 1 : 0.38

                        onClicked: vm.previous()
                    }

                    HeaderIconButton {
                        objectName: "mini-play"
                        iconColor: Theme.primary
                        iconName: vm.playing ? "pause_circle" : "play_circle"
                        label: vm.playing ? L10n.t("pause") : L10n.t("a11yPlay")

                        onClicked: vm.playPause()
                    }

                    HeaderIconButton {
                        objectName: "mini-next"
                        enabled: vm.nextEnabled
                        iconColor: Theme.text
                        iconName: "skip_next"
                        label: L10n.t("nextShort")
                        opacity: enabled ? 1 : 0.38

                        onClicked: vm.next()
                    }
                }

                HeaderIconButton {
                    objectName: "mini-queue"
                    iconName: "queue_music"
                    label: L10n.t("a11yQueue")
                    visible: bar.wide

                    onClicked: bar.showQueueSheet()
                }

                HeaderIconButton {
                    objectName: "mini-sleep"
                    iconColor: vm.sleepSet ? Theme.primary : Theme.muted
                    iconName: "bedtime"
                    label: L10n.t("sleepTimer")
                    visible: bar.wide

                    onClicked: bar.showSleepSheet()
                }

                HeaderIconButton {
                    objectName: "mini-speed"
                    iconName: "speed"
                    label: L10n.t("audioPlaybackRate")
                    visible: bar.wide

                    onClicked: bar.showSpeedSheet()
                }

                HeaderIconButton {
                    id: moreButton

                    objectName: "mini-more"
                    iconName: "more_vert"
                    label: L10n.t("more")
                    visible: !bar.wide

                    onClicked: bar.showMenu()
                }

                HeaderIconButton {
                    objectName: "mini-stop"
                    iconName: "close"
                    label: L10n.t("a11yStopPlayer")

                    onClicked: vm.stop()
                }
            }

            Text {
                objectName: "mini-sleep-left"
                color: Theme.primary
                // The label style is monospace; Arabic takes the Arabic label face.
                font: Theme.scriptFont(Theme.labelSmall, text)
                horizontalAlignment: Text.AlignLeft
                leftPadding: Theme.space4
                rightPadding: Theme.space4
                bottomPadding: Theme.space1
                text: vm.sleepLineKey === "" ? "" : L10n.t(vm.sleepLineKey).replace("{t}", Bidi.isolate(vm.sleepLeft))
                textFormat: Text.PlainText
                visible: vm.sleepSet
                width: parent.width
            }
        }
    }

    Component {
        id: menuComponent

        MiniMenu {
            loopMode: vm.loopMode
            sleepSet: vm.sleepSet

            onLoopChosen: mode => vm.setLoopMode(mode)
            onQueueChosen: bar.showQueueSheet()
            onSleepChosen: bar.showSleepSheet()
            onSpeedChosen: bar.showSpeedSheet()
        }
    }
}
