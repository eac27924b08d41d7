pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One prophet: a header card with his names and summary, his family as rows of chips (prophets
// lead to their own pages, anyone else opens a sheet of what is known of them), and his chapters,
// each with the verses it retells.
ScreenBase {
    id: root

    // The prophet's id from "/prophets/<id>"; one the table lacks shows the first prophet.
    property string prophetId: ""

    title: vm.title

    ProphetDetailModel {
        id: vm

        prophetId: root.prophetId
    }

    function showPerson(nodeId) {
        Sheets.open(root, "qrc:/Tavrel/features/narratives/presentation/PersonInfoSheet.qml", {
                "person": vm.person(nodeId)
            });
    }

    Flickable {
        id: list

        objectName: "prophet-detail"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space4
            topPadding: Theme.space2
            width: list.width - 2 * Theme.space5
            x: Theme.space5

            Rectangle {
                objectName: "prophet-header"
                border.color: Theme.outline
                border.width: 1
                color: Theme.accentFill
                implicitHeight: header.implicitHeight + 2 * Theme.space5
                radius: Theme.cardRadius
                width: parent.width

                Column {
                    id: header

                    spacing: Theme.space2
                    width: parent.width - 2 * Theme.space5
                    x: Theme.space5
                    y: Theme.space5

                    Text {
                        anchors.left: parent.left
                        color: Theme.primary
                        font: ArabicStyles.familyFont("Amiri Quran", Theme.headlineLarge.font.pixelSize * 1.4)
                        // The Qur'an face's line is much taller than its letters.
                        height: font.pixelSize * 1.8
                        text: vm.nameAr
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                    }

                    Text {
                        color: Theme.text
                        font: Theme.serifFont(Theme.headlineMedium.font.pixelSize, 600)
                        horizontalAlignment: Text.AlignLeft
                        text: vm.title
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap

                        Accessible.role: Accessible.Heading
                    }

                    Text {
                        objectName: "prophet-name-en"
                        color: Theme.muted
                        font: Theme.bodyMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: vm.nameEn
                        textFormat: Text.PlainText
                        visible: text !== ""
                        width: parent.width
                    }

                    Text {
                        color: Theme.muted
                        font: Theme.scriptFont(Theme.bodyMedium, text)
                        horizontalAlignment: Text.AlignLeft
                        lineHeight: Math.round(font.pixelSize * Theme.bodyMedium.lineHeight)
                        lineHeightMode: Text.FixedHeight
                        text: vm.summary
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                }
            }

            Kicker {
                text: "FAMILY"
                visible: vm.family.count > 0
                width: parent.width
            }

            Rectangle {
                objectName: "prophet-family"
                border.color: Theme.outline
                border.width: 1
                color: "transparent"
                implicitHeight: rows.implicitHeight + 2 * Theme.space4
                radius: Theme.cardRadius
                visible: vm.family.count > 0
                width: parent.width

                Column {
                    id: rows

                    spacing: Theme.space3
                    width: parent.width - 2 * Theme.space4
                    x: Theme.space4
                    y: Theme.space4

                    Repeater {
                        model: vm.family

                        delegate: Item {
                            id: familyRow

                            required property string label
                            required property var people
                            // A narrow window puts the chips under the label.
                            readonly property bool stacked: rows.width < 420

                            implicitHeight: stacked ? labelText.implicitHeight + Theme.space1 + chips.implicitHeight : Math.max(labelText.implicitHeight, chips.implicitHeight)
                            objectName: "family-" + label
                            width: rows.width

                            Text {
                                id: labelText

                                anchors.left: parent.left
                                color: Theme.muted
                                font: Theme.monoFont(11, 600, 0.8)
                                height: familyRow.stacked ? implicitHeight : Theme.chipHeight
                                horizontalAlignment: Text.AlignLeft
                                text: familyRow.label.toUpperCase()
                                textFormat: Text.PlainText
                                verticalAlignment: Text.AlignVCenter
                                width: Theme.space8 * 3
                            }

                            Flow {
                                id: chips

                                anchors.left: parent.left
                                anchors.leftMargin: familyRow.stacked ? 0 : labelText.width
                                anchors.right: parent.right
                                spacing: Theme.space2
                                y: familyRow.stacked ? labelText.implicitHeight + Theme.space1 : 0

                                Repeater {
                                    model: familyRow.people

                                    delegate: PersonChip {
                                        required property var modelData

                                        person: modelData

                                        onInfoRequested: nodeId => root.showPerson(nodeId)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Kicker {
                text: L10n.t("narrativeChaptersKicker")
                width: parent.width
            }

            Repeater {
                model: vm.chapters

                delegate: StoryCard {
                    required property var model

                    body: model.body
                    objectName: "prophet-chapter"
                    source: model.ref
                    title: model.title
                }
            }
        }
    }
}
