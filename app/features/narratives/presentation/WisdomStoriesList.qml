pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The seven wisdom stories under a line of introduction. On its own screen (`embedded` false) a
// kicker heads them and a chip naming the sources closes the list.
Flickable {
    id: list

    property bool embedded: false

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    contentHeight: page.implicitHeight + Theme.space8

    ScrollBar.vertical: ScrollBar {
    }

    WisdomStoriesModel {
        id: vm
    }

    Column {
        id: page

        spacing: Theme.space4
        topPadding: Theme.space2
        width: list.width - 2 * Theme.space5
        x: Theme.space5

        Kicker {
            objectName: "stories-kicker"
            text: L10n.t("narrativesWisdom").toUpperCase()
            visible: !list.embedded
            width: parent.width
        }

        Text {
            color: Theme.muted
            font: Theme.scriptFont(Theme.bodyMedium, text)
            horizontalAlignment: Text.AlignLeft
            text: L10n.t("wisdomStoriesIntro")
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        Repeater {
            model: vm.stories

            delegate: StoryCard {
                required property var model

                body: model.body
                objectName: "wisdom-story"
                setting: model.setting
                source: model.source
                title: model.title
            }
        }

        CitationChip {
            objectName: "stories-credit"
            anchors.horizontalCenter: parent.horizontalCenter
            maximumWidth: parent.width
            text: L10n.t("wisdomStoriesSourcesCitation")
            visible: !list.embedded
        }
    }
}
