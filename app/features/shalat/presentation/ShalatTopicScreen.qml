pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One topic of the prayer guide: its subtitle, then headings, paragraphs, lists, Arabic boxes
// (text, repetitions, transliteration, meaning) and source chips. The reading options set the
// Arabic size, font and spacing; a change redraws the page at once.
ScreenBase {
    id: root

    // The topic's id from the route; one that names no topic shows the first topic.
    property string topicId: ""
    readonly property var arabicStyle: ArabicStyles.style(AppSettings.arabicTextPx, AppSettings.arabicFont, AppSettings.lineSpacing, 0.71, 2.0)

    title: vm.title

    actions: [
        ReadingOptionsButton {
            showTextSize: true
        }
    ]

    ShalatTopicModel {
        id: vm

        topicId: root.topicId
    }

    Flickable {
        id: list

        objectName: "shalat-topic-blocks"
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
            width: list.width

            Text {
                objectName: "shalat-topic-subtitle"
                bottomPadding: Theme.space1
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.55
                text: vm.subtitle
                textFormat: Text.PlainText
                width: parent.width - 2 * Theme.space5
                wrapMode: Text.Wrap
                x: Theme.space5
            }

            Repeater {
                model: vm.blocks

                delegate: Item {
                    id: block

                    required property string kind
                    required property string text
                    required property var items
                    required property bool numbered
                    required property string arabic
                    required property string transliteration
                    required property string translation
                    required property string countLabel

                    height: shown.implicitHeight
                    width: page.width

                    // Only the part of the block's kind is shown; the column takes its height.
                    Column {
                        id: shown

                        width: parent.width - 2 * Theme.space5
                        x: Theme.space5

                        Text {
                            visible: block.kind === "heading"
                            width: parent.width
                            color: Theme.text
                            font: Theme.serifFont(17, 600, -0.1)
                            horizontalAlignment: Text.AlignLeft
                            text: block.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                        }

                        Text {
                            visible: block.kind === "text"
                            width: parent.width
                            color: Theme.text
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignLeft
                            lineHeight: 1.7
                            text: block.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                        }

                        Column {
                            visible: block.kind === "list"
                            width: parent.width
                            spacing: Theme.space2

                            Repeater {
                                model: block.items

                                delegate: Row {
                                    id: item

                                    required property int index
                                    required property string modelData

                                    width: parent ? parent.width : 0

                                    Text {
                                        color: Theme.primary
                                        font: Theme.monoFont(13, 600)
                                        horizontalAlignment: Text.AlignLeft
                                        text: block.numbered ? L10n.number(item.index + 1) + "." : "•"
                                        textFormat: Text.PlainText
                                        width: Theme.space6
                                    }

                                    Text {
                                        color: Theme.text
                                        font: Theme.bodyMedium.font
                                        horizontalAlignment: Text.AlignLeft
                                        lineHeight: 1.6
                                        text: item.modelData
                                        textFormat: Text.PlainText
                                        width: item.width - Theme.space6
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }

                        Rectangle {
                            visible: block.kind === "arabic"
                            width: parent.width
                            border.color: Theme.outline
                            border.width: 1
                            color: Theme.subtleFill
                            implicitHeight: boxColumn.implicitHeight + 2 * Theme.space4
                            radius: Theme.cardRadius

                            Column {
                                id: boxColumn

                                spacing: Theme.space2
                                width: parent.width - 2 * Theme.space4
                                x: Theme.space4
                                y: Theme.space4

                                Text {
                                    color: Theme.text
                                    font: root.arabicStyle.font
                                    horizontalAlignment: Text.AlignRight
                                    lineHeight: root.arabicStyle.lineAdvance
                                    lineHeightMode: Text.FixedHeight
                                    text: block.arabic
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    wrapMode: Text.Wrap

                                    LayoutMirroring.enabled: false
                                }

                                Text {
                                    objectName: "shalat-count"
                                    color: Theme.primary
                                    font: Theme.monoFont(11, 600)
                                    horizontalAlignment: Text.AlignRight
                                    text: Bidi.isolate(block.countLabel)
                                    textFormat: Text.PlainText
                                    visible: block.countLabel !== ""
                                    width: parent.width

                                    LayoutMirroring.enabled: false
                                }

                                Text {
                                    readonly property bool transliteration: true

                                    color: Theme.muted
                                    font.family: Theme.bodyMedium.font.family
                                    font.italic: true
                                    font.pixelSize: Theme.bodySmall.font.pixelSize + 1
                                    horizontalAlignment: Text.AlignLeft
                                    lineHeight: 1.5
                                    text: block.transliteration
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                }

                                Text {
                                    color: Theme.text
                                    font: Theme.bodyMedium.font
                                    horizontalAlignment: Text.AlignLeft
                                    lineHeight: 1.55
                                    text: block.translation
                                    textFormat: Text.PlainText
                                    visible: block.translation !== ""
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                }
                            }
                        }

                        Item {
                            visible: block.kind === "citation"
                            width: parent.width
                            implicitHeight: chip.implicitHeight

                            CitationChip {
                                id: chip

                                maximumWidth: parent.width
                                text: block.text
                                width: implicitWidth
                            }
                        }
                    }
                }
            }
        }
    }
}
