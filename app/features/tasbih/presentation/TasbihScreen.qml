pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The tasbih: five phrases counted on one large counter, round by round. The closing variant
// (33 or 34 takbir) is the one stored choice; counts, the phrase and the round last while the
// screen is open. Standing half-folded, the device shows the phrase above the hinge and a tap pad
// below it.
Item {
    id: root

    function targetLine() {
        return L10n.t("tasbihTarget").toUpperCase() + " " + L10n.number(vm.target) + " · " + L10n.t("tasbihRound").toUpperCase() + " " + L10n.number(vm.round);
    }

    objectName: "tasbih-screen"

    TasbihModel {
        id: vm
    }

    TabletopSwitch {
        id: switcher

        anchors.fill: parent
        routePath: "/tasbih"

        ScreenBase {
            anchors.fill: parent
            // The phrase's name; the Arabic interface names it in Arabic.
            title: L10n.language === "ar" ? vm.arabic : vm.name
            actions: [
                HeaderIconButton {
                    objectName: "tasbih-reset-icon"
                    iconName: "refresh"
                    label: L10n.t("dhikrResetTooltip")

                    onClicked: vm.reset()
                }
            ]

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

                    // The counter's own type: the phrase large enough to read at arm's length, the
                    // target line small and even.
                    readonly property real phrasePx: 40
                    readonly property real targetLinePx: 12

                    spacing: Theme.space4
                    width: flick.width - 2 * Theme.space4
                    x: Theme.space4
                    y: Theme.space2

                    Kicker {
                        text: L10n.t("tasbihKicker")
                        width: parent.width
                    }
                    PremiumSegmented {
                        objectName: "tasbih-variant"
                        options: [{
                                "value": true,
                                "label": L10n.digits("33 · 33 · 33")
                            }, {
                                "value": false,
                                "label": L10n.digits("33 · 33 · 34")
                            }]
                        value: vm.closer33
                        width: Math.min(parent.width, Theme.sheetMaxWidth)

                        onSelected: value => vm.setCloser33(value)
                    }
                    TasbihChips {
                        tasbih: vm
                        width: parent.width
                    }
                    Text {
                        objectName: "tasbih-arabic"
                        color: Theme.text
                        font: ArabicStyles.textFont("uthmani", page.phrasePx)
                        horizontalAlignment: Text.AlignHCenter
                        text: vm.arabic
                        textFormat: Text.PlainText
                        width: parent.width

                        LayoutMirroring.enabled: false
                    }
                    Text {
                        objectName: "tasbih-target-line"
                        color: Theme.muted
                        font: Theme.monoFont(page.targetLinePx)
                        horizontalAlignment: Text.AlignHCenter
                        text: root.targetLine()
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                    AbstractButton {
                        id: counter

                        readonly property real side: 260
                        readonly property real countPx: 112

                        objectName: "tasbih-counter"
                        anchors.horizontalCenter: parent.horizontalCenter
                        activeFocusOnTab: true
                        height: side
                        width: side

                        Accessible.name: vm.counterLabel
                        Accessible.role: Accessible.Button
                        Keys.onReturnPressed: clicked()
                        Keys.onSpacePressed: clicked()
                        onClicked: vm.tap()

                        background: Rectangle {
                            border.color: Theme.focusRing
                            border.width: counter.visualFocus ? 2 : 0
                            color: Theme.accentFill
                            radius: width / 2
                        }
                        contentItem: Item {
                            TasbihRing {
                                anchors.fill: parent
                                progress: vm.progress
                            }
                            Text {
                                objectName: "tasbih-count"
                                anchors.centerIn: parent
                                color: Theme.text
                                font.family: Theme.titleLarge.font.family
                                font.pixelSize: counter.countPx
                                text: L10n.number(vm.count)
                                textFormat: Text.PlainText
                            }
                        }
                    }
                    AppButton {
                        objectName: "tasbih-reset"
                        anchors.horizontalCenter: parent.horizontalCenter
                        iconName: "refresh"
                        kind: "text"
                        text: L10n.t("tasbihReset").toUpperCase()

                        onClicked: vm.reset()
                    }
                }
            }
        }
    }

    // Standing half-folded: the phrase above the hinge, the tap pad below.
    TasbihTabletop {
        anchors.fill: parent
        tasbih: vm
        targetLine: root.targetLine()
        visible: switcher.active
    }
}
