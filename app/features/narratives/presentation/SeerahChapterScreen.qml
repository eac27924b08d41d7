pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/seerah/<number>": one chapter of the Prophet's life ﷺ: a header card (chapter number, title,
// summary) and its stories, each with its sources; a number the table lacks shows chapter 01.
ScreenBase {
    id: root

    property string number: ""

    title: vm.title

    SeerahChapterModel {
        id: vm

        number: root.number
    }

    Flickable {
        id: list

        objectName: "seerah-chapter"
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
                        objectName: "seerah-chapter-label"
                        color: Theme.primary
                        font: Theme.monoFont(12, 600, 1)
                        horizontalAlignment: Text.AlignLeft
                        text: vm.label
                        textFormat: Text.PlainText
                        width: parent.width
                    }

                    Text {
                        color: Theme.text
                        font: Theme.scriptFont(Theme.headlineMedium, text)
                        horizontalAlignment: Text.AlignLeft
                        text: vm.title
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap

                        Accessible.role: Accessible.Heading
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
                text: L10n.t("narrativeStoriesKicker")
                width: parent.width
            }

            Repeater {
                model: vm.stories

                delegate: StoryCard {
                    required property var model

                    body: model.body
                    objectName: "seerah-story"
                    source: model.source
                    title: model.title
                }
            }
        }
    }
}
