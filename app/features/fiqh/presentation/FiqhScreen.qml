pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/fiqh": the four Sunni schools of law, read only. The school matters for prayer times through
// the Asr method in the settings, which the closing hint points to.
ScreenBase {
    id: root

    // Name, founder and citation are the same in every language; the description is a text key.
    readonly property var schools: [{
            "name": "Ḥanafī",
            "founder": "Abū Ḥanīfa (d. 150 AH / 767 CE)",
            "key": "fiqhHanafiDesc",
            "citation": "Imam Abū Ḥanīfa al-Nuʿmān b. Thābit — Kūfa"
        }, {
            "name": "Mālikī",
            "founder": "Mālik b. Anas (d. 179 AH / 795 CE)",
            "key": "fiqhMalikiDesc",
            "citation": "Imam Mālik b. Anas — Madīnah"
        }, {
            "name": "Shāfiʿī",
            "founder": "Muḥammad b. Idrīs al-Shāfiʿī (d. 204 AH / 820 CE)",
            "key": "fiqhShafiiDesc",
            "citation": "Imam al-Shāfiʿī — Egypt"
        }, {
            "name": "Ḥanbalī",
            "founder": "Aḥmad b. Ḥanbal (d. 241 AH / 855 CE)",
            "key": "fiqhHanbaliDesc",
            "citation": "Imam Aḥmad b. Ḥanbal — Baghdad"
        }]

    title: L10n.t("fiqh")

    Flickable {
        id: list

        objectName: "fiqh-list"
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

            Kicker {
                text: L10n.t("fiqhKicker")
                width: parent.width
            }

            Text {
                color: Theme.text
                font: Theme.scriptFont(Theme.bodyMedium, text)
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.6
                text: L10n.t("fiqhIntro")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Repeater {
                model: root.schools

                delegate: ContentCard {
                    id: card

                    required property var modelData

                    objectName: "fiqh-school"
                    spacing: Theme.space2

                    Text {
                        color: Theme.text
                        font: Theme.headlineMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: card.modelData.name
                        textFormat: Text.PlainText
                        width: parent.width

                        Accessible.role: Accessible.Heading
                    }

                    Text {
                        color: Theme.muted
                        font: Theme.monoFont(12)
                        horizontalAlignment: Text.AlignLeft
                        text: card.modelData.founder
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    Text {
                        color: Theme.text
                        font: Theme.scriptFont(Theme.bodyMedium, text)
                        horizontalAlignment: Text.AlignLeft
                        lineHeight: 1.6
                        text: L10n.t(card.modelData.key)
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    CitationChip {
                        anchors.left: parent.left
                        maximumWidth: parent.width
                        text: card.modelData.citation
                    }
                }
            }

            Text {
                color: Theme.muted
                font: Theme.scriptFont(Theme.bodySmall, text)
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.5
                text: L10n.t("fiqhSettingsHint")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Item {
                height: primers.implicitHeight + 2 * Theme.space4
                width: parent.width

                CitationChip {
                    id: primers

                    anchors.centerIn: parent
                    text: "Classical fiqh primers"
                }
            }
        }
    }
}
