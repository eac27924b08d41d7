pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The mushaf as a book stand, for a device standing half-folded: the page above the hinge, and
// below it large controls to turn pages and recite the page, a repeat count for each ayah, and a
// memorisation mode that hides the text until an ayah is tapped.
TabletopHalves {
    id: stand

    required property MushafScreenModel model

    signal closeRequested

    objectName: "rehal"

    // Button sizes of the stand: plain 60 with a 28 px icon, the primary 76 with 38.
    readonly property real plainSize: 60
    readonly property real primarySize: 76

    upper: [
        Item {
            anchors.bottomMargin: Theme.space1
            anchors.fill: parent
            anchors.leftMargin: Theme.space2
            anchors.rightMargin: Theme.space2
            anchors.topMargin: Theme.space1

            PageFlipView {
                anchors.horizontalCenter: parent.horizontalCenter
                controller: stand.model.controller
                height: parent.height
                initialPage: stand.model.page
                objectName: "rehal-flip"
                reduceMotion: Theme.reduceMotion
                spread: false
                width: Math.min(parent.width, 1.9 * parent.height)

                hideText: stand.model.hideText
                minFontSize: 12
                revealed: stand.model.revealed

                onPageChanged: page => stand.model.remember(page)
                onReveal: key => stand.model.reveal(key)
            }
        }
    ]
    lower: [
        Column {
            anchors.fill: parent

            Item {
                height: Theme.controlHeight
                width: parent.width

                HeaderIconButton {
                    id: back

                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "chevron_left"
                    label: L10n.t("back")

                    onClicked: AppRouter.back()
                }
                Text {
                    objectName: "rehal-title"
                    anchors.left: back.right
                    anchors.right: close.left
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    elide: Text.ElideRight
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    text: stand.model.standTitle
                    textFormat: Text.PlainText
                }
                TabletopCloseButton {
                    id: close

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter

                    onClicked: stand.closeRequested()
                }
            }
            Flickable {
                id: controlsFlick

                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentHeight: Math.max(height, controls.implicitHeight)
                height: parent.height - Theme.controlHeight
                width: parent.width

                Column {
                    id: controls

                    spacing: controlsFlick.height > 210 ? Theme.space4 : Theme.space2
                    width: controlsFlick.width
                    y: Math.max(0, (controlsFlick.height - implicitHeight) / 2)

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.space8

                        StandButton {
                            enabled: stand.model.page < 604
                            iconName: "arrow_back"
                            key: "rehal-next"
                            label: L10n.t("rehalNextPage")

                            onClicked: stand.model.turnTo(stand.model.page + 1)
                        }
                        StandButton {
                            iconName: stand.model.playingHere ? "pause" : "play_arrow"
                            key: "rehal-play"
                            label: L10n.t("rehalPlayPage")
                            primary: true

                            onClicked: stand.model.playPage()
                        }
                        StandButton {
                            enabled: stand.model.page > 1
                            iconName: "arrow_forward"
                            key: "rehal-prev"
                            label: L10n.t("rehalPrevPage")

                            onClicked: stand.model.turnTo(stand.model.page - 1)
                        }
                    }
                    Flow {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.space1
                        width: Math.min(parent.width - 2 * Theme.space4, implicitWidth)

                        Text {
                            color: Theme.muted
                            font: Theme.bodySmall.font
                            height: Theme.controlHeight
                            text: L10n.t("rehalRepeat") + ":"
                            textFormat: Text.PlainText
                            verticalAlignment: Text.AlignVCenter
                        }
                        Repeater {
                            model: [1, 3, 5, 10]

                            ChoiceChip {
                                required property int modelData

                                objectName: "rehal-repeat-" + modelData
                                selected: stand.model.repeat === modelData
                                text: modelData + "×"

                                onClicked: stand.model.setRepeat(modelData)
                            }
                        }
                        ChoiceChip {
                            objectName: "rehal-hide"
                            selected: stand.model.hideText
                            text: stand.model.hideText ? L10n.t("rehalShow") : L10n.t("rehalHide")

                            onClicked: stand.model.toggleHide()
                        }
                    }
                    Text {
                        color: Theme.muted
                        font: Theme.bodySmall.font
                        horizontalAlignment: Text.AlignHCenter
                        leftPadding: Theme.space6
                        rightPadding: Theme.space6
                        text: L10n.t("rehalTapToReveal")
                        textFormat: Text.PlainText
                        visible: stand.model.hideText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    ]

    // A round button of the stand with its label below.
    component StandButton: Column {
        id: button

        property string iconName
        property string key
        property string label
        property bool primary: false

        signal clicked

        spacing: Theme.space1 + Theme.spaceHalf

        RoundButton {
            id: round

            objectName: button.key
            anchors.horizontalCenter: parent.horizontalCenter
            enabled: button.enabled
            height: width
            width: button.primary ? stand.primarySize : stand.plainSize

            Accessible.name: button.label
            background: Rectangle {
                border.color: round.visualFocus ? Theme.focusRing : Theme.controlBorder
                border.width: round.visualFocus ? 2 : (button.primary ? 0 : 1.5)
                color: button.primary ? Theme.primary : "transparent"
                opacity: round.enabled ? 1 : 0.4
                radius: width / 2
            }
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    color: button.primary ? Theme.onAccent : Theme.text
                    name: button.iconName
                    size: button.primary ? 38 : 28
                }
            }

            onClicked: button.clicked()
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.muted
            font: Theme.bodySmall.font
            text: button.label
            textFormat: Text.PlainText
        }
    }
}
