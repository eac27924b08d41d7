pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The situation finder, a page of the du'a library: the situations in their groups as chips; a
// chip asks for the du'as of its situation.
ScreenBase {
    id: root

    signal situationChosen(string id)

    objectName: "dua-finder"
    title: L10n.t("duaFinderTitle")
    status: finder.status
    errorText: finder.error

    DuaFinderModel {
        id: finder
    }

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

            spacing: Theme.space3
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space2

            Text {
                color: Theme.muted
                font: Theme.bodyMedium.font
                text: L10n.t("duaFinderIntro")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Repeater {
                model: finder.groups

                delegate: Column {
                    id: group

                    required property var modelData

                    spacing: Theme.space2
                    width: page.width

                    Kicker {
                        text: group.modelData.label.toUpperCase()
                        width: parent.width
                    }
                    Flow {
                        spacing: Theme.space2
                        width: parent.width

                        Repeater {
                            model: group.modelData.situations

                            delegate: ChoiceChip {
                                id: chip

                                required property var modelData

                                objectName: "dua-situation-" + modelData.id
                                showCheck: false
                                text: modelData.label

                                onClicked: root.situationChosen(chip.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
