pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/inheritance": mode, school, the deceased, the estate and the surviving relatives; "Calculate"
// opens the result as a page of this screen's own stack, so back returns to the input with every
// value as it was (the header's button, Esc, the Back key).
Rectangle {
    id: root

    color: Theme.canvas
    objectName: "inheritance-screen"

    InheritanceScreenModel {
        id: vm
    }

    StackView {
        id: stack

        anchors.fill: parent
        objectName: "inheritance-stack"

        initialItem: ScreenBase {
            objectName: "inheritance-input"
            title: L10n.t("inheritanceTitle")
            backHandler: () => stack.depth > 1 ? (stack.pop(), true) : false

            Flickable {
                id: flick

                anchors.fill: parent
                objectName: "inheritance-scroll"
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentHeight: page.implicitHeight + Theme.space8

                ScrollBar.vertical: ScrollBar {
                }

                Column {
                    id: page

                    spacing: Theme.space3
                    width: flick.width - 2 * Theme.space4
                    x: Theme.space4
                    y: Theme.space3

                    InheritanceWarning {
                    }

                    Kicker {
                        text: L10n.t("inheritanceModeLabel")
                        topPadding: Theme.space2
                        width: parent.width
                    }
                    PremiumSegmented {
                        objectName: "inheritance-mode"
                        options: [{
                                "value": "indonesia",
                                "label": L10n.t("inheritanceModeIndonesia")
                            }, {
                                "value": "global",
                                "label": L10n.t("inheritanceModeGlobal")
                            }]
                        value: vm.mode
                        width: parent.width

                        onSelected: value => vm.mode = value
                    }

                    Kicker {
                        text: L10n.t("inheritanceMadhhabLabel")
                        topPadding: Theme.space2
                        visible: vm.mode === "global"
                        width: parent.width
                    }
                    Flow {
                        spacing: Theme.space2
                        visible: vm.mode === "global"
                        width: parent.width

                        Repeater {
                            model: vm.madhhabNames

                            ChoiceChip {
                                required property int index
                                required property string modelData

                                objectName: "inheritance-madhhab-" + index
                                selected: vm.madhhab === index
                                text: modelData

                                onClicked: vm.madhhab = index
                            }
                        }
                    }

                    Kicker {
                        text: L10n.t("inheritanceDeceased")
                        topPadding: Theme.space2
                        width: parent.width
                    }
                    PremiumSegmented {
                        objectName: "inheritance-sex"
                        options: [{
                                "value": "male",
                                "label": L10n.t("inheritanceDeceasedMale")
                            }, {
                                "value": "female",
                                "label": L10n.t("inheritanceDeceasedFemale")
                            }]
                        value: vm.female ? "female" : "male"
                        width: parent.width

                        onSelected: value => vm.female = value === "female"
                    }

                    Kicker {
                        text: L10n.t("inheritanceEstateLabel")
                        topPadding: Theme.space2
                        width: parent.width
                    }
                    EstateField {
                        vm: vm
                    }
                    Text {
                        color: Theme.muted
                        font: Theme.bodySmall.font
                        horizontalAlignment: Text.AlignLeft
                        text: L10n.t("inheritanceEstateHint")
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    Repeater {
                        model: vm.heirRows

                        Column {
                            id: heir

                            required property string field
                            required property string header
                            required property string label
                            required property string kind
                            required property int value
                            required property int maximum

                            width: page.width

                            Kicker {
                                bottomPadding: Theme.space1
                                text: heir.header
                                topPadding: Theme.space4
                                visible: heir.header !== ""
                                width: parent.width
                            }
                            StepperRow {
                                keyPrefix: "inheritance-" + heir.field
                                label: heir.label
                                maximum: heir.maximum
                                value: heir.value
                                visible: heir.kind === "count"

                                onStepped: value => vm.setCount(heir.field, value)
                            }
                            AbstractButton {
                                id: switchRow

                                Accessible.checkable: true
                                Accessible.checked: heir.value === 1
                                Accessible.name: heir.label
                                Accessible.role: Accessible.CheckBox
                                activeFocusOnTab: true
                                hoverEnabled: true
                                implicitHeight: Math.max(Theme.listRowHeight, switchLabel.implicitHeight + Theme.space2)
                                objectName: "inheritance-" + heir.field
                                visible: heir.kind === "switch"
                                width: parent.width

                                Keys.onReturnPressed: clicked()
                                Keys.onSpacePressed: clicked()
                                onClicked: vm.setSwitch(heir.field, heir.value !== 1)

                                background: Rectangle {
                                    border.color: Theme.focusRing
                                    border.width: switchRow.visualFocus ? 2 : 0
                                    color: switchRow.hovered ? Theme.hoverFill : "transparent"
                                    radius: Theme.radiusControl
                                }
                                // qmllint disable deferred-property-id
                                contentItem: Item {
                                    Text {
                                        id: switchLabel

                                        anchors.left: parent.left
                                        anchors.right: knob.left
                                        anchors.rightMargin: Theme.space2
                                        anchors.verticalCenter: parent.verticalCenter
                                        color: Theme.text
                                        font: Theme.bodyLarge.font
                                        horizontalAlignment: Text.AlignLeft
                                        text: heir.label
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                    }
                                    AppSwitch {
                                        id: knob

                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        // The row's value decides; a click asks the model, so the
                                        // binding is never replaced by the switch's own toggle.
                                        checkable: false
                                        checked: heir.value === 1
                                        focusPolicy: Qt.NoFocus

                                        onClicked: vm.setSwitch(heir.field, heir.value !== 1)
                                    }
                                }
                            }
                        }
                    }

                    Item {
                        height: Theme.space2
                        width: 1
                    }
                    AppButton {
                        iconName: "calculate"
                        objectName: "inheritance-compute"
                        text: L10n.t("inheritanceCompute")
                        width: parent.width

                        onClicked: {
                            vm.compute();
                            stack.push(resultPage);
                        }
                    }

                    Rectangle {
                        border.color: Theme.border
                        border.width: 1
                        color: "transparent"
                        implicitHeight: sources.implicitHeight + 2 * Theme.space3
                        objectName: "inheritance-sources"
                        radius: Theme.cardRadius
                        width: parent.width

                        Column {
                            id: sources

                            spacing: Theme.space1
                            width: parent.width - 2 * Theme.space3
                            x: Theme.space3
                            y: Theme.space3

                            Kicker {
                                text: L10n.t("inheritanceSourcesLabel")
                                width: parent.width
                            }
                            Repeater {
                                model: vm.references

                                AbstractButton {
                                    id: reference

                                    required property int index
                                    required property string label
                                    required property string address

                                    Accessible.name: label
                                    Accessible.role: Accessible.Link
                                    activeFocusOnTab: true
                                    hoverEnabled: true
                                    implicitHeight: Math.max(Theme.controlHeight, referenceText.implicitHeight + Theme.space2)
                                    objectName: "inheritance-reference-" + index
                                    width: parent.width

                                    Keys.onReturnPressed: clicked()
                                    Keys.onSpacePressed: clicked()
                                    onClicked: vm.openReference(address)

                                    background: Rectangle {
                                        border.color: Theme.focusRing
                                        border.width: reference.visualFocus ? 2 : 0
                                        color: reference.hovered ? Theme.hoverFill : "transparent"
                                        radius: Theme.radiusControl
                                    }
                                    // qmllint disable deferred-property-id
                                    contentItem: Item {
                                        Text {
                                            id: referenceText

                                            anchors.left: parent.left
                                            anchors.right: linkIcon.left
                                            anchors.rightMargin: Theme.space2
                                            anchors.verticalCenter: parent.verticalCenter
                                            color: Theme.accent
                                            font: Theme.bodyMedium.font
                                            horizontalAlignment: Text.AlignLeft
                                            text: reference.label
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                        }
                                        Icon {
                                            id: linkIcon

                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            color: Theme.muted
                                            name: "open_in_new"
                                            size: Theme.iconSizeSmall
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: resultPage

        InheritanceResultPage {
            vm: vm
            backHandler: () => (stack.pop(), true)
        }
    }
}
