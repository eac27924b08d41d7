pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The 14 seerah chapters. On its own screen (`embedded` false) a kicker heads them, each chapter is
// a card with its summary, and a chip crediting the biographies closes the list; embedded (the
// narratives' tab) they are plain rows with the story count.
Flickable {
    id: list

    property bool embedded: false

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    contentHeight: page.implicitHeight

    ScrollBar.vertical: ScrollBar {
    }

    SeerahModel {
        id: vm
    }

    Column {
        id: page

        spacing: list.embedded ? 0 : Theme.space3
        width: list.width

        Kicker {
            objectName: "seerah-kicker"
            text: vm.kicker
            topPadding: Theme.space2
            visible: !list.embedded
            width: parent.width - 2 * Theme.space5
            x: Theme.space5
        }

        Repeater {
            model: vm.chapters

            delegate: SeerahRow {
                required property string chapterNumber
                required property string chapterTitle
                required property string storyCount
                required property string cardLine
                required property string chapterRoute

                card: !list.embedded
                number: chapterNumber
                objectName: "seerah-" + chapterNumber
                route: chapterRoute
                subtitle: list.embedded ? storyCount : cardLine
                title: chapterTitle
                width: list.embedded ? page.width : page.width - 2 * Theme.space5
                x: list.embedded ? 0 : Theme.space5
            }
        }

        Item {
            height: credit.implicitHeight + 2 * Theme.space6
            visible: !list.embedded
            width: parent.width

            CitationChip {
                id: credit

                objectName: "seerah-credit"
                anchors.centerIn: parent
                maximumWidth: parent.width - 2 * Theme.space5
                text: vm.credit
            }
        }
    }
}
