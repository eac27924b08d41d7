pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Where the texts, data, sounds and faces come from: the contact card, then the credit groups.
// A credit with a link opens it in the browser; one without a link shows no mark and does nothing.
ScreenBase {
    id: screen

    objectName: "sources-screen"
    title: L10n.t("sources")

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + 40
        contentWidth: width

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space4
            width: flick.width - 32
            x: 16
            y: 8

            Text {
                color: Theme.muted
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignLeft
                text: L10n.t("sourcesIntro")
                width: parent.width
                wrapMode: Text.Wrap
            }

            AbstractButton {
                id: contact

                objectName: "sources-contact"
                activeFocusOnTab: true
                hoverEnabled: true
                implicitHeight: Theme.listRowHeight
                width: parent.width

                Accessible.name: AboutInfo.contactEmail
                Accessible.role: Accessible.Link
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: OutsidePages.mailContact()

                background: Rectangle {
                    border.color: contact.visualFocus ? Theme.focusRing : Theme.accentOutline
                    border.width: contact.visualFocus ? 2 : 1
                    color: contact.hovered ? Theme.accentChip : Theme.accentFill
                    radius: Theme.cardRadius
                }
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Icon {
                        id: mailIcon

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space4
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.primary
                        name: "mail"
                    }

                    Text {
                        anchors.left: mailIcon.right
                        anchors.leftMargin: Theme.space3
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.space3
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        elide: Text.ElideRight
                        font: Theme.monoFont(13)
                        horizontalAlignment: Text.AlignLeft
                        text: Bidi.isolate(AboutInfo.contactEmail)
                        textFormat: Text.PlainText
                    }
                }
            }

            Repeater {
                model: AboutInfo.sourceGroups

                delegate: Column {
                    id: group

                    required property var modelData

                    spacing: Theme.space2
                    width: page.width

                    Kicker {
                        text: group.modelData.title
                        width: parent.width
                    }

                    Rectangle {
                        border.color: Theme.border
                        color: Theme.cardSurface
                        height: credits.implicitHeight + 2
                        radius: Theme.cardRadius
                        width: parent.width

                        Column {
                            id: credits

                            width: parent.width - 2
                            x: 1
                            y: 1

                            Repeater {
                                model: group.modelData.credits

                                delegate: SourceRow {
                                }
                            }
                        }
                    }
                }
            }

            Text {
                color: Theme.muted
                font: Theme.monoFont(11)
                horizontalAlignment: Text.AlignHCenter
                text: AboutInfo.webDomain
                textFormat: Text.PlainText
                topPadding: Theme.space2
                width: parent.width
            }
        }
    }

    component SourceRow: AbstractButton {
        id: row

        required property var modelData
        required property int index
        readonly property bool linked: modelData.link !== ""

        activeFocusOnTab: linked
        enabled: linked
        hoverEnabled: linked
        implicitHeight: texts.implicitHeight + 24
        width: parent ? parent.width : 300

        Accessible.name: modelData.title + ", " + modelData.subtitle
        Accessible.role: linked ? Accessible.Link : Accessible.StaticText
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()
        onClicked: OutsidePages.open(modelData.link)

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: row.visualFocus ? 2 : 0
            color: row.hovered ? Theme.splash : "transparent"

            Rectangle {
                anchors.left: parent.left
                anchors.leftMargin: Theme.space4
                anchors.right: parent.right
                anchors.top: parent.top
                color: Theme.border
                height: 1
                visible: row.index > 0
            }
        }
        // qmllint disable deferred-property-id
        contentItem: Item {
            Column {
                id: texts

                anchors.left: parent.left
                anchors.leftMargin: Theme.space4
                anchors.right: mark.visible ? mark.left : parent.right
                anchors.rightMargin: Theme.space3
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceHalf

                Text {
                    color: Theme.text
                    font: Theme.titleMedium.font
                    horizontalAlignment: Text.AlignLeft
                    text: row.modelData.title
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                Text {
                    color: Theme.muted
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    text: row.modelData.subtitle
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            Icon {
                id: mark

                anchors.right: parent.right
                anchors.rightMargin: Theme.space4
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: "open_in_new"
                size: 16
                visible: row.linked
            }
        }
    }
}
