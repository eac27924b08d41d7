import QtQuick
import Tavrel

// The bedtime category's card: reading surah al-Mulk before sleep, its hadith, and the bedtime
// reminder's offer.
Rectangle {
    id: card

    objectName: "mulk-card"
    border.color: Theme.goldOutline
    color: Theme.goldFill
    implicitHeight: content.implicitHeight + 2 * Theme.space4
    radius: Theme.cardRadius

    Column {
        id: content

        spacing: Theme.space2
        width: parent.width - 2 * Theme.space4
        x: Theme.space4
        y: Theme.space4

        Row {
            spacing: Theme.space2
            width: parent.width

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.goldText
                name: "nightlight"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font: Theme.scriptFont(Theme.titleMedium, text)
                text: L10n.t("mulkTitle")
                textFormat: Text.PlainText
                width: parent.width - Theme.iconSize - Theme.space2
                wrapMode: Text.Wrap
            }
        }
        Text {
            color: Theme.text
            font: Theme.bodyMedium.font
            text: L10n.t("mulkBody")
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
        CitationChip {
            maximumWidth: parent.width
            text: "Tirmidhi 2892"
        }
        Text {
            color: Theme.muted
            font: Theme.bodySmall.font
            text: L10n.t("mulkGrading")
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
        Flow {
            spacing: Theme.space2
            width: parent.width

            AppButton {
                objectName: "mulk-read"
                iconName: "menu_book"
                text: L10n.t("mulkRead")

                onClicked: AppRouter.push("/surah/67")
            }
            RemindMeChip {
                kind: "bedtime"
                label: L10n.t("bedtimeOffer")
            }
        }
    }
}
