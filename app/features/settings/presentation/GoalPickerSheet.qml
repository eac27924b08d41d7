pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The reading-goal sheet: a kind (juz per day or a surah per week) and its target. It stores
// nothing: Save answers { kind, target } through `result`, Cancel and dismissing answer nothing.
// A stored custom goal shows no kind selected and the surah field; Save keeps it as it is.
BottomSheet {
    id: sheet

    property string kind: "juzPerDay"
    property int target: 1

    marginTop: 4
    openingExtent: 0.6

    function chooseKind(value: string) {
        kind = value;
        target = value === "juzPerDay" ? 1 : 18;
    }

    SettingsScreenModel {
        id: texts
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("goalTargetLabel")
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.Heading
    }

    Item {
        height: Theme.space4
        width: 1
    }

    PremiumSegmented {
        objectName: "goal-kind"
        options: [{
                "value": "juzPerDay",
                "label": L10n.t("goalKindJuzPerDay")
            }, {
                "value": "surahPerWeek",
                "label": L10n.t("goalKindSurahPerWeek")
            }]
        value: sheet.kind
        width: parent.width

        onSelected: value => sheet.chooseKind(value)
    }

    Item {
        height: Theme.space4
        width: 1
    }

    Flow {
        objectName: "goal-juz-chips"
        spacing: Theme.space2
        visible: sheet.kind === "juzPerDay"
        width: parent.width

        Repeater {
            model: [1, 2, 3, 5, 10]

            delegate: AbstractButton {
                id: chip

                required property int modelData
                readonly property bool selected: sheet.target === modelData

                objectName: "goal-juz-" + modelData
                activeFocusOnTab: true
                checkable: false
                height: Theme.iconButtonSize
                hoverEnabled: true
                width: chipLabel.implicitWidth + 28

                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.name: chipLabel.text
                Accessible.role: Accessible.RadioButton
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: sheet.target = modelData

                background: Rectangle {
                    border.color: chip.visualFocus ? Theme.focusRing : (chip.selected ? Theme.primary : Theme.controlBorder)
                    border.width: chip.visualFocus ? 2 : 1
                    color: chip.selected ? Theme.primary : (chip.hovered ? Theme.splash : "transparent")
                    radius: height / 2
                }
                // qmllint disable deferred-property-id
                contentItem: Text {
                    id: chipLabel

                    color: chip.selected ? Theme.onAccent : Theme.text
                    font: Theme.buttonLabel.font
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t("goalJuzChip").replace("{n}", Bidi.isolate(L10n.number(chip.modelData)))
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    AbstractButton {
        id: surahField

        objectName: "goal-surah"
        activeFocusOnTab: true
        height: Theme.listRowHeight
        hoverEnabled: true
        visible: sheet.kind !== "juzPerDay"
        width: parent.width

        Accessible.name: fieldText.text
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()
        onClicked: {
            Sheets.open(sheet.contentItem, "qrc:/Tavrel/features/settings/presentation/SurahPickerSheet.qml", {
                    "current": sheet.target
                }).then(n => {
                    if (n)
                        sheet.target = n;
                });
        }

        background: Rectangle {
            border.color: surahField.visualFocus ? Theme.focusRing : Theme.controlBorder
            border.width: surahField.visualFocus ? 2 : 1
            color: surahField.hovered ? Theme.splash : "transparent"
            radius: Theme.cardRadius
        }
        // qmllint disable deferred-property-id
        contentItem: Item {
            Text {
                id: fieldText

                anchors.left: parent.left
                anchors.leftMargin: Theme.space4
                anchors.right: chevron.left
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.fieldText.font
                horizontalAlignment: Text.AlignLeft
                text: texts.surahFieldLabel(sheet.target)
                textFormat: Text.PlainText
            }

            Icon {
                id: chevron

                anchors.right: parent.right
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: "chevron_right"
            }
        }
    }

    Item {
        height: Theme.space5
        width: 1
    }

    Row {
        spacing: Theme.space3
        width: parent.width

        AppButton {
            objectName: "goal-cancel"
            kind: "outlined"
            text: L10n.t("cancel")
            width: (parent.width - parent.spacing) / 2

            onClicked: sheet.close()
        }

        AppButton {
            objectName: "goal-save"
            text: L10n.t("save")
            width: (parent.width - parent.spacing) / 2

            onClicked: {
                sheet.result = {
                    "kind": sheet.kind,
                    "target": sheet.target
                };
                sheet.close();
            }
        }
    }
}
