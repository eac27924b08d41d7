pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavrel

// The frame around every screen of the shell routes: a bottom tab bar below 600 pixels, a side
// rail with the support heart from 600, content limited to a readable width, the mini-player slot,
// and back handling with the two-step exit on Home.
Rectangle {
    id: shell

    // Set when the shell is built ahead of going to this location (ScreenStack.prepare).
    property string preparedLocation
    readonly property color accent: Theme.accent
    readonly property color border: Theme.border
    readonly property color canvas: Theme.canvas
    readonly property color muted: Theme.muted
    readonly property color surface: Theme.navigationBackground
    readonly property color textColor: Theme.text
    readonly property bool wide: width >= logic.wideFrom
    readonly property bool railShown: wide && logic.showTabs
    readonly property var tabs: [{
            "icon": "home",
            "label": L10n.t("tabHome")
        }, {
            "icon": "menu_book",
            "label": L10n.t("quran")
        }, {
            "icon": "mosque",
            "label": L10n.t("shalatTitle")
        }, {
            "icon": "apps",
            "label": L10n.t("more")
        }, {
            "icon": "settings",
            "label": L10n.t("settings")
        }]

    color: canvas

    HomeShellLogic {
        id: logic

        // A shell built ahead is laid out for the location it is built for, not for the screen
        // still shown (the tabs and the content's width follow the location).
        location: shell.StackView.view === null && shell.preparedLocation.length > 0 ? shell.preparedLocation : AppRouter.path

        onExitHintRequested: exitHint.show()
        onLeaveRequested: AppFrame.leaveApplication()
    }

    Shortcut {
        // A shell built ahead answers Back only once it is on the stack.
        enabled: shell.StackView.view !== null
        // StandardKey is missing from the type information qmllint has in Qt 6.4.
        sequences: [StandardKey.Back, "Esc"] // qmllint disable unqualified

        onActivated: logic.requestBack()
    }

    MouseArea {
        acceptedButtons: Qt.BackButton
        anchors.fill: parent
        z: -1

        onClicked: logic.requestBack()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Side rail (wide windows).
        Rectangle {
            Layout.fillHeight: true
            readonly property real railWidth: 88
            Layout.preferredWidth: railWidth
            color: shell.surface
            visible: shell.railShown

            ColumnLayout {
                anchors.fill: parent
                anchors.bottomMargin: Theme.space4
                anchors.topMargin: Theme.space5
                spacing: Theme.space2

                Repeater {
                    model: shell.tabs

                    delegate: RailDestination {
                        required property int index
                        required property var modelData

                        Layout.alignment: Qt.AlignHCenter
                        iconKind: modelData.icon
                        label: modelData.label
                        selected: !logic.onSupport && logic.currentIndex === index

                        onClicked: logic.goTab(index)
                    }
                }

                Item {
                    Layout.fillHeight: true
                }

                RailDestination {
                    Layout.alignment: Qt.AlignHCenter
                    filledColor: shell.accent
                    iconKind: "favorite"
                    outlinedIconKind: "favorite_border"
                    label: ""
                    selected: logic.onSupport
                    tooltip: L10n.t("traySupport")

                    onClicked: AppRouter.go("/support")
                }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: shell.border
            visible: shell.railShown
        }

        ColumnLayout {
            Layout.fillHeight: true
            Layout.fillWidth: true
            spacing: 0

            // Readable width: centred and at most 760 wide unless the screen takes the full width.
            Item {
                id: contentArea

                Layout.fillHeight: true
                Layout.fillWidth: true

                ScreenStack {
                    id: shellStack

                    anchors.horizontalCenter: parent.horizontalCenter
                    clip: true
                    followsShell: true
                    Component.onCompleted: {
                        // Built ahead behind another screen: the first screen is built ahead too,
                        // and shown when the router goes there.
                        if (shell.preparedLocation.length > 0) {
                            prepare(shell.preparedLocation);
                            return;
                        }
                        entries = AppRouter.shellStack;
                        follow("replace");
                    }
                    height: parent.height
                    width: (!shell.wide || logic.fullWidth) ? parent.width : Math.min(parent.width, logic.readableWidth)
                }
            }

            // The recitation bar, under the page and above the bottom tab bar when there is one.
            AudioMiniPlayer {
                id: miniPlayerSlot

                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                padBottom: shell.wide || !logic.showTabs
            }

            // Bottom tab bar (narrow windows).
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.navigationBarHeight
                color: shell.surface
                visible: !shell.wide && logic.showTabs

                Rectangle {
                    anchors.top: parent.top
                    color: shell.border
                    height: 1
                    width: parent.width
                }

                RowLayout {
                    anchors.fill: parent
                    spacing: 0

                    Repeater {
                        model: shell.tabs

                        delegate: RailDestination {
                            required property int index
                            required property var modelData

                            Layout.fillHeight: true
                            Layout.fillWidth: true
                            iconKind: modelData.icon
                            label: modelData.label
                            selected: logic.currentIndex === index

                            onClicked: logic.goTab(index)
                        }
                    }
                }
            }
        }
    }

    Connections {
        function onShellStackChanged(how) {
            shellStack.entries = AppRouter.shellStack;
            shellStack.follow(how);
        }

        target: AppRouter
    }

    // "Tap back again to exit", two seconds.
    Rectangle {
        id: exitHint

        function show() {
            visible = true;
            hideTimer.restart();
        }

        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.space12
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.snackBar
        height: hintText.implicitHeight + 20
        radius: Theme.cardRadius
        visible: false
        width: hintText.implicitWidth + 32

        Text {
            id: hintText

            anchors.centerIn: parent
            color: Theme.snackBarText
            font: Theme.bodyMedium.font
            text: L10n.t("tapBackAgainToExit")
        }

        Timer {
            id: hideTimer

            interval: 2000

            onTriggered: exitHint.visible = false
        }
    }

    component RailDestination: AbstractButton {
        id: destination

        property color filledColor: Theme.accent
        property string iconKind
        // The icon when not selected; the outlined style draws a few icons filled.
        property string outlinedIconKind: iconKind
        property string label
        property bool selected: false
        property string tooltip

        hoverEnabled: true
        implicitHeight: label.length > 0 ? 60 : 48
        readonly property real destinationWidth: 72
        implicitWidth: destinationWidth

        ToolTip.delay: 600
        ToolTip.text: tooltip
        ToolTip.visible: tooltip.length > 0 && hovered

        background: Item {
        }
        // The pill and the label sit in the middle of the destination, clear of the bar's top rule.
        // The content names its column (an id), so it is built at once rather than deferred.
        // qmllint disable deferred-property-id
        contentItem: Item {
            implicitHeight: children[0].implicitHeight
            implicitWidth: children[0].implicitWidth

            Column {
                anchors.centerIn: parent
                spacing: Theme.space1

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    border.color: destination.visualFocus ? Theme.focusRing : "transparent"
                    border.width: destination.visualFocus ? 2 : 0
                    color: destination.selected ? Qt.alpha(Theme.accent, 0.16) : (destination.hovered ? Qt.alpha(Theme.text, 0.06) : "transparent")
                    height: Theme.controlHeightSmall
                    radius: Theme.sheetRadius
                    width: Theme.listRowHeightLarge

                    Icon {
                        anchors.centerIn: parent
                        color: destination.selected ? destination.filledColor : Theme.muted
                        filled: destination.selected
                        name: destination.selected ? destination.iconKind : destination.outlinedIconKind
                        size: 22
                    }
                }

                // A label longer than its destination ("Pengaturan" in bold) takes a smaller size
                // rather than running past the window's edge.
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: destination.selected ? Theme.text : Theme.muted
                    font.family: Theme.bodySmall.font.family
                    font.pixelSize: Theme.bodySmall.font.pixelSize
                    font.weight: destination.selected ? Font.DemiBold : Font.Normal
                    fontSizeMode: Text.HorizontalFit
                    horizontalAlignment: Text.AlignHCenter
                    minimumPixelSize: Math.round(Theme.bodySmall.font.pixelSize * 0.75)
                    text: destination.label
                    textFormat: Text.PlainText
                    visible: destination.label.length > 0
                    width: Math.min(implicitWidth, destination.width - Theme.space1)
                }
            }
        }
    }
}
