import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The product, its version, what it is, the sources and the what's-new notes, and who makes it.
ScreenBase {
    id: screen

    objectName: "about-screen"
    title: L10n.t("about")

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
            width: flick.width - 40
            x: 20
            y: 16

            Text {
                color: Theme.text
                font: Theme.serifFont(36, 500, -0.6)
                horizontalAlignment: Text.AlignHCenter
                text: "Tavrel"
                width: parent.width
            }

            Text {
                objectName: "about-version"
                color: Theme.muted
                font: Theme.monoFont(12)
                horizontalAlignment: Text.AlignHCenter
                text: AboutInfo.versionLine !== "" ? AboutInfo.versionLine : "…"
                textFormat: Text.PlainText
                width: parent.width
            }

            Text {
                color: Theme.text
                font: Theme.bodyLarge.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.6
                text: L10n.t("aboutDescription")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            AppButton {
                objectName: "about-sources"
                iconName: "menu_book"
                kind: "outlined"
                text: L10n.t("sourcesAndLicenses")
                width: parent.width

                onClicked: AppRouter.push("/settings/sources")
            }

            AppButton {
                objectName: "about-whatsnew"
                iconName: "auto_awesome"
                kind: "outlined"
                text: L10n.t("whatsNewTitle")
                width: parent.width

                onClicked: WhatsNew.showWhatsNew(screen)
            }

            AbstractButton {
                id: makers

                objectName: "about-makers"
                activeFocusOnTab: true
                hoverEnabled: true
                implicitHeight: makersColumn.implicitHeight + 20
                width: parent.width

                Accessible.name: L10n.t("aboutMadeBy") + " " + AboutInfo.makersUrl
                Accessible.role: Accessible.Link
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: OutsidePages.open(AboutInfo.makersUrl)

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: makers.visualFocus ? 2 : 0
                    color: makers.hovered ? Theme.splash : "transparent"
                    radius: Theme.cardRadius
                }
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Column {
                        id: makersColumn

                        anchors.centerIn: parent
                        spacing: Theme.space1
                        width: parent.width - 16

                        Text {
                            color: Theme.muted
                            font: Theme.scriptFont(Theme.labelSmall, text)
                            horizontalAlignment: Text.AlignHCenter
                            text: L10n.t("aboutMadeBy")
                            width: parent.width
                            wrapMode: Text.Wrap
                        }

                        Text {
                            color: Theme.primary
                            font: Theme.monoFont(13, 700)
                            horizontalAlignment: Text.AlignHCenter
                            text: AboutInfo.webDomain
                            textFormat: Text.PlainText
                            width: parent.width
                        }
                    }
                }
            }
        }
    }
}
