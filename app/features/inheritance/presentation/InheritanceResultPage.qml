pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The calculator's result, a page over the input: the ʿawl and radd pills, the shares (label,
// percentage, the amount when an estate was given, the rule), the notes, the excluded heirs and
// the caution with the mode's paragraph.
ScreenBase {
    id: page

    required property InheritanceScreenModel vm

    objectName: "inheritance-result"
    title: L10n.t("inheritanceResultTitle")

    Flickable {
        id: flick

        anchors.fill: parent
        objectName: "inheritance-result-scroll"
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: column.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: column

            spacing: Theme.space3
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space3

            Flow {
                spacing: Theme.space2
                visible: page.vm.awlApplied || page.vm.raddApplied
                width: parent.width

                Pill {
                    ink: Theme.accent
                    objectName: "inheritance-awl"
                    text: L10n.t("inheritanceAulFlag")
                    tint: Theme.accentChip
                    visible: page.vm.awlApplied
                }
                Pill {
                    ink: Theme.goldText
                    objectName: "inheritance-radd"
                    text: L10n.t("inheritanceRaddFlag")
                    tint: Theme.goldFill
                    visible: page.vm.raddApplied
                }
            }

            Kicker {
                text: L10n.t("inheritanceSharesLabel")
                width: parent.width
            }
            Rectangle {
                border.color: Theme.border
                border.width: 1
                color: "transparent"
                implicitHeight: shares.implicitHeight
                objectName: "inheritance-shares"
                radius: Theme.cardRadius
                width: parent.width

                Column {
                    id: shares

                    width: parent.width

                    Repeater {
                        model: page.vm.shares

                        Item {
                            id: share

                            required property int index
                            required property string label
                            required property string percent
                            required property string amount
                            required property string rule

                            implicitHeight: lines.implicitHeight + 2 * Theme.space3
                            objectName: "inheritance-share-" + index
                            width: shares.width

                            Rectangle {
                                color: Theme.divider
                                height: 1
                                visible: share.index > 0
                                width: parent.width
                            }
                            Column {
                                id: lines

                                spacing: Theme.space1
                                width: parent.width - 2 * Theme.space4
                                x: Theme.space4
                                y: Theme.space3

                                Item {
                                    implicitHeight: Math.max(heirText.implicitHeight, percentText.implicitHeight)
                                    width: parent.width

                                    Text {
                                        id: heirText

                                        anchors.left: parent.left
                                        anchors.right: percentText.left
                                        anchors.rightMargin: Theme.space3
                                        color: Theme.text
                                        font: Theme.titleMedium.font
                                        horizontalAlignment: Text.AlignLeft
                                        text: share.label
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                    }
                                    Text {
                                        id: percentText

                                        anchors.right: parent.right
                                        color: Theme.accent
                                        font: Theme.monoFont(Theme.titleMedium.font.pixelSize, Font.DemiBold)
                                        objectName: "inheritance-share-percent"
                                        text: Bidi.isolate(share.percent)
                                        textFormat: Text.PlainText
                                    }
                                }
                                Text {
                                    color: Theme.muted
                                    font: Theme.monoFont(Theme.bodySmall.font.pixelSize)
                                    horizontalAlignment: Text.AlignLeft
                                    objectName: "inheritance-share-amount"
                                    text: Bidi.isolate(share.amount)
                                    textFormat: Text.PlainText
                                    visible: share.amount !== ""
                                    width: parent.width
                                }
                                Text {
                                    color: Theme.muted
                                    font: Theme.bodySmall.font
                                    horizontalAlignment: Text.AlignLeft
                                    text: share.rule
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                }
                            }
                        }
                    }
                }
            }

            Kicker {
                text: L10n.t("inheritanceNotesLabel")
                topPadding: Theme.space2
                visible: page.vm.notes.count > 0
                width: parent.width
            }
            Repeater {
                model: page.vm.notes

                Item {
                    id: note

                    required property string text

                    implicitHeight: Math.max(noteIcon.height, noteText.implicitHeight)
                    width: column.width

                    Icon {
                        id: noteIcon

                        anchors.left: parent.left
                        color: Theme.accent
                        name: "info"
                        size: Theme.iconSizeSmall
                    }
                    Text {
                        id: noteText

                        anchors.left: noteIcon.right
                        anchors.leftMargin: Theme.space2
                        anchors.right: parent.right
                        color: Theme.text
                        font: Theme.bodyMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: note.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                }
            }

            Kicker {
                text: L10n.t("inheritanceExclusionsLabel")
                topPadding: Theme.space2
                visible: page.vm.exclusions.count > 0
                width: parent.width
            }
            Repeater {
                model: page.vm.exclusions

                Item {
                    id: exclusion

                    required property int index
                    required property string text

                    implicitHeight: exclusionText.implicitHeight
                    width: column.width

                    Text {
                        id: exclusionText

                        color: Theme.muted
                        font: Theme.bodyMedium.font
                        horizontalAlignment: Text.AlignLeft
                        objectName: "inheritance-exclusion-" + exclusion.index
                        text: exclusion.text
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                }
            }

            Item {
                height: Theme.space2
                width: 1
            }
            InheritanceWarning {
                extra: page.vm.resultWarning
            }
        }
    }

    component Pill: Rectangle {
        id: pill

        property color ink
        property color tint
        property string text

        color: tint
        implicitHeight: pillText.implicitHeight + 2 * Theme.space1
        implicitWidth: pillText.implicitWidth + 2 * Theme.space3
        radius: height / 2

        Text {
            id: pillText

            anchors.centerIn: parent
            color: pill.ink
            font: Theme.segmentLabel.font
            text: pill.text
            textFormat: Text.PlainText
        }
    }
}
