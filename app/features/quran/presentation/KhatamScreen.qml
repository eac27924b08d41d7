pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The khatam cycle: start or continue reading, the current cycle's figures, the lifetime line,
// the grid of 114 surahs, the completed cycles and the reset behind a question.
ScreenBase {
    id: root

    // The grid's squares: as many columns of at least this width as fit, never fewer than six.
    readonly property real minCell: 80
    readonly property color primaryTint: Theme.accentFillHover

    title: L10n.t("khatamTitle")
    // The loading view is the screen's own, inside one item that always fills the content area:
    // a direct child of the area that appears or hides re-measures the screen while it is laid out.
    status: vm.error !== "" ? "error" : "ready"
    errorText: vm.error

    KhatamScreenModel {
        id: vm
    }

    property ConfirmDialog resetDialog: null

    Component {
        id: resetDialogComponent

        ConfirmDialog {
            body: L10n.t("khatamResetBody")
            confirmText: L10n.t("khatamReset")
            destructive: true
            title: L10n.t("khatamResetTitle")
        }
    }

    Item {
        anchors.fill: parent

        BusyIndicator {
            objectName: "khatam-loading"
            anchors.centerIn: parent
            running: visible
            visible: !vm.hasStats
        }

        Flickable {
            id: flick

            anchors.fill: parent
            visible: vm.hasStats
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: body.implicitHeight + 32
            ScrollBar.vertical: ScrollBar {
            }

            Column {
                id: body

                spacing: Theme.space5
                width: parent.width - 32
                x: 16
                y: 8

                // Start or continue.
                AppButton {
                    id: primaryAction

                    objectName: "khatam-primary"
                    height: Theme.listRowHeight
                    iconName: vm.hasLastRead ? "bookmark" : "play_arrow"
                    iconSize: 20
                    text: vm.hasLastRead ? L10n.t("khatamContinueAt").replace("{surah}", L10n.surahTitle(vm.lastReadSurahName, vm.lastReadSurahArabicName)).replace("{ayah}", Bidi.isolate(L10n.number(vm.lastReadAyah))) : L10n.t("khatamStart")
                    width: parent.width

                    onClicked: AppRouter.push(vm.primaryRoute)
                }

                // The current cycle.
                Rectangle {
                    objectName: "khatam-cycle"
                    border.color: Theme.accentOutline
                    color: root.primaryTint
                    height: cycle.implicitHeight + 32
                    radius: Theme.cardRadius
                    width: parent.width

                    Column {
                        id: cycle

                        spacing: Theme.space2
                        width: parent.width - 32
                        x: 16
                        y: 16

                        Kicker {
                            text: L10n.t("khatamCurrentCycle")
                            width: parent.width
                        }
                        FigureLine {
                            objectName: "khatam-surahs"
                            big: true
                            figure: vm.surahsRead
                            percent: vm.surahPercent
                            suffix: " / " + L10n.number(vm.totalSurahs)
                        }
                        Bar {
                            barHeight: Theme.space2
                            fraction: vm.surahsRead / 114
                        }
                        FigureLine {
                            objectName: "khatam-juz"
                            figure: vm.juzDone
                            percent: vm.juzPercent
                            suffix: " " + L10n.t("khatamJuzOf").replace("{n}", L10n.number(30))
                        }
                        Bar {
                            barHeight: Theme.space1
                            fraction: vm.juzDone / 30
                        }
                        Text {
                            objectName: "khatam-last-read"
                            color: Theme.muted
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignLeft
                            text: L10n.t("khatamLastRead").replace("{when}", vm.formatRelative(vm.lastReadAt, vm.now, L10n.language))
                            textFormat: Text.PlainText
                            visible: vm.hasLastReadAt
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                        Flow {
                            objectName: "khatam-streaks"
                            spacing: Theme.space4
                            visible: vm.currentStreak > 0 || vm.longestStreak > 0
                            width: parent.width

                            Text {
                                color: Theme.text
                                font: Theme.bodyMedium.font
                                text: L10n.t("streakDays").replace("{n}", Bidi.isolate(L10n.number(vm.currentStreak)))
                                textFormat: Text.PlainText
                                visible: vm.currentStreak > 0
                            }
                            Text {
                                color: Theme.muted
                                font: Theme.bodyMedium.font
                                text: L10n.t("streakLongestLine").replace("{n}", Bidi.isolate(L10n.number(vm.longestStreak)))
                                textFormat: Text.PlainText
                                visible: vm.longestStreak > 0
                            }
                        }
                    }
                }

                // Lifetime.
                Row {
                    objectName: "khatam-lifetime"
                    spacing: Theme.space2
                    visible: vm.completions > 0
                    width: parent.width

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.goldText
                        name: "menu_book"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        font: Theme.titleMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: vm.completions === 1 ? L10n.t("khatamLifetimeOne") : L10n.t("khatamLifetimeN").replace("{n}", Bidi.isolate(L10n.number(vm.completions)))
                        textFormat: Text.PlainText
                        width: parent.width - 32
                        wrapMode: Text.Wrap
                    }
                }

                // The surah grid.
                Column {
                    spacing: Theme.space2
                    width: parent.width

                    Kicker {
                        text: L10n.t("khatamSurahGrid")
                        width: parent.width
                    }
                    BusyIndicator {
                        anchors.horizontalCenter: parent.horizontalCenter
                        running: visible
                        visible: !vm.readsLoaded
                    }
                    Grid {
                        id: grid

                        readonly property real cell: (width - (columns - 1) * spacing) / columns

                        objectName: "khatam-grid"
                        columns: Math.max(6, Math.floor((width + spacing) / (root.minCell + spacing)))
                        spacing: Theme.space2
                        visible: vm.readsLoaded
                        width: parent.width

                        Repeater {
                            model: vm.cells

                            delegate: AbstractButton {
                                id: cellButton

                                required property int surah
                                required property string name
                                required property string arabicName
                                required property bool marked
                                readonly property string title: L10n.surahTitle(name, arabicName)

                                objectName: "khatam-cell-" + surah
                                activeFocusOnTab: true
                                height: width
                                hoverEnabled: true
                                width: grid.cell

                                Accessible.name: L10n.number(surah) + " " + title
                                Accessible.role: Accessible.Button
                                Keys.onReturnPressed: clicked()
                                Keys.onSpacePressed: clicked()
                                onClicked: AppRouter.push("/surah/" + surah)

                                background: Rectangle {
                                    border.color: cellButton.visualFocus ? Theme.focusRing : cellButton.marked ? Theme.primary : Theme.outline
                                    border.width: cellButton.visualFocus ? 2 : 1
                                    color: cellButton.marked ? root.primaryTint : cellButton.hovered ? Theme.splash : "transparent"
                                    radius: Theme.radiusControl
                                }
                                contentItem: Item {
                                    Column {
                                        anchors.centerIn: parent
                                        spacing: 0
                                        width: cellButton.width - 6

                                        Text {
                                            color: cellButton.marked ? Theme.primary : Theme.muted
                                            font: cellButton.marked ? Theme.monoFont(Theme.titleMedium.font.pixelSize, Font.Bold, 0) : Theme.monoFont(Theme.titleMedium.font.pixelSize, Font.Normal, 0)
                                            horizontalAlignment: Text.AlignHCenter
                                            text: L10n.number(cellButton.surah)
                                            textFormat: Text.PlainText
                                            width: parent.width
                                        }
                                        // A long name takes a second line rather than losing its end.
                                        Text {
                                            color: cellButton.marked ? Theme.text : Theme.muted
                                            elide: Text.ElideRight
                                            font: Theme.labelSmall.font
                                            horizontalAlignment: Text.AlignHCenter
                                            lineHeight: 0.9
                                            maximumLineCount: 2
                                            text: cellButton.title
                                            textFormat: Text.PlainText
                                            visible: cellButton.width >= 56
                                            width: parent.width
                                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // Completed cycles.
                Column {
                    objectName: "khatam-completed"
                    spacing: Theme.space2
                    visible: vm.completionsLoaded && vm.lifetimeRows.count > 0
                    width: parent.width

                    Kicker {
                        text: L10n.t("khatamLifetimeListTitle")
                        width: parent.width
                    }
                    Rectangle {
                        border.color: Theme.outlineVariant
                        color: Theme.cardSurface
                        height: rows.implicitHeight
                        radius: Theme.cardRadius
                        width: parent.width

                        Column {
                            id: rows

                            width: parent.width

                            Repeater {
                                model: vm.lifetimeRows

                                delegate: Item {
                                    id: lifetimeRow

                                    required property int index
                                    required property int number
                                    required property var completedAt
                                    required property var startedAt
                                    required property bool hasStart
                                    required property int days

                                    objectName: "khatam-lifetime-" + number
                                    height: rowText.implicitHeight + 24
                                    width: rows.width

                                    Rectangle {
                                        color: Theme.outlineVariant
                                        height: 1
                                        visible: lifetimeRow.index > 0
                                        width: parent.width
                                    }
                                    Icon {
                                        id: rowIcon

                                        anchors.left: parent.left
                                        anchors.leftMargin: Theme.space4
                                        anchors.verticalCenter: parent.verticalCenter
                                        color: Theme.goldText
                                        name: "menu_book"
                                        size: 20
                                    }
                                    Text {
                                        id: rowText

                                        anchors.left: rowIcon.right
                                        anchors.leftMargin: Theme.space2
                                        anchors.right: parent.right
                                        anchors.rightMargin: Theme.space4
                                        anchors.verticalCenter: parent.verticalCenter
                                        color: Theme.text
                                        font: Theme.bodyMedium.font
                                        horizontalAlignment: Text.AlignLeft
                                        text: {
                                            const n = Bidi.isolate(L10n.number(lifetimeRow.number));
                                            const done = vm.formatDay(lifetimeRow.completedAt, L10n.language);
                                            if (!lifetimeRow.hasStart)
                                                return L10n.t("khatamLifetimeRowNoStart").replace("{n}", n).replace("{date}", done);
                                            const span = vm.formatDay(lifetimeRow.startedAt, L10n.language) + " → " + done;
                                            const duration = L10n.t("khatamCycleDurationDays").replace("{n}", Bidi.isolate(L10n.number(lifetimeRow.days)));
                                            return L10n.t("khatamLifetimeRow").replace("{n}", n).replace("{span}", span).replace("{duration}", duration);
                                        }
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }

                // Reset.
                AbstractButton {
                    id: resetButton

                    objectName: "khatam-reset"
                    activeFocusOnTab: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: Theme.controlHeight
                    hoverEnabled: true
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    leftPadding: Theme.space3
                    rightPadding: Theme.space3
                    text: L10n.t("khatamReset")

                    Accessible.name: text
                    Accessible.role: Accessible.Button
                    Keys.onReturnPressed: clicked()
                    Keys.onSpacePressed: clicked()
                    onClicked: {
                        if (!root.resetDialog)
                            root.resetDialog = resetDialogComponent.createObject(root);
                        root.resetDialog.ask().then(ok => {
                                if (ok)
                                    vm.resetCycle();
                            });
                    }

                    background: Rectangle {
                        border.color: Theme.focusRing
                        border.width: resetButton.visualFocus ? 2 : 0
                        color: resetButton.hovered ? Theme.splash : "transparent"
                        radius: height / 2
                    }
                    contentItem: Row {
                        spacing: Theme.space2

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.primary
                            name: "refresh"
                            size: 18
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.primary
                            font: Theme.buttonLabel.font
                            text: resetButton.text
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }

    // A figure, its total and its percentage at the line's end.
    component FigureLine: Item {
        id: line

        property int figure
        property string suffix
        property int percent
        property bool big: false

        readonly property bool mirrored: LayoutMirroring.enabled

        height: Math.max(figureRow.implicitHeight, percentText.implicitHeight)
        width: parent ? parent.width : 0

        Row {
            id: figureRow

            // The figure first in reading order: at the right in Arabic.
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            x: line.mirrored ? line.width - width : 0

            Text {
                anchors.baseline: suffixText.baseline
                color: Theme.text
                font: line.big ? Theme.displayMedium.font : Theme.titleLarge.font
                text: Bidi.isolate(L10n.number(line.figure))
                textFormat: Text.PlainText
            }
            Text {
                id: suffixText

                anchors.bottom: parent.bottom
                color: Theme.muted
                font: line.big ? Theme.titleLarge.font : Theme.bodyMedium.font
                // Right to left in Arabic ("/ ١١٤" reads from the slash), one left-to-right run elsewhere.
                text: line.mirrored ? "\u200F" + line.suffix : Bidi.isolate(line.suffix)
                textFormat: Text.PlainText
            }
        }
        Text {
            id: percentText

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            font: line.big ? Theme.titleLarge.font : Theme.titleMedium.font
            text: Bidi.isolate(L10n.number(line.percent) + "%")
            textFormat: Text.PlainText
        }
    }

    // A rounded progress bar.
    component Bar: Rectangle {
        property real fraction
        property real barHeight: 6

        color: Theme.accentChip
        height: barHeight
        radius: barHeight / 2
        width: parent ? parent.width : 0

        Rectangle {
            color: Theme.primary
            height: parent.height
            radius: parent.radius
            width: parent.width * Math.max(0, Math.min(1, parent.fraction))
            anchors.left: parent.left
        }
    }
}
