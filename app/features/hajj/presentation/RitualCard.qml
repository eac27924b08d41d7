import QtQuick
import Tavrel

// One step of the guide: the badge pill and the title, the explanation, the Arabic said at that
// step and its source when the step has them, and for a counted step a button that opens the
// counter over the guide.
ContentCard {
    id: card

    property string badge
    property string title
    property string body
    property string arabic
    property string source
    property string actionLabel
    property string actionRoute
    readonly property font arabicFace: ArabicStyles.familyFont("Amiri Quran", 20)

    spacing: Theme.space3

    Row {
        spacing: Theme.space3
        width: parent.width

        Rectangle {
            id: pill

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.accentChip
            height: badgeText.implicitHeight + Theme.space1 * 2
            radius: height / 2
            width: badgeText.implicitWidth + Theme.space3 * 2

            Text {
                id: badgeText

                anchors.centerIn: parent
                color: Theme.primary
                font: Theme.monoFont(Theme.labelSmall.font.pixelSize, 600)
                text: L10n.digits(card.badge)
                textFormat: Text.PlainText
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font: Theme.scriptFont(Theme.titleMedium, text)
            text: card.title
            textFormat: Text.PlainText
            width: parent.width - pill.width - parent.spacing
            wrapMode: Text.Wrap
        }
    }
    Text {
        color: Theme.text
        font: Theme.bodyMedium.font
        lineHeight: 1.5
        text: card.body
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "ritual-arabic"
        color: Theme.text
        font: card.arabicFace
        horizontalAlignment: Text.AlignRight
        lineHeight: card.arabicFace.pixelSize * 1.9
        lineHeightMode: Text.FixedHeight
        text: card.arabic
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap

        LayoutMirroring.enabled: false
    }
    CitationChip {
        anchors.left: parent.left
        objectName: "ritual-source"
        maximumWidth: parent.width
        text: card.source
        visible: text !== ""
    }
    AppButton {
        objectName: "umrah-open-" + card.actionRoute
        anchors.left: parent.left
        iconName: "touch_app"
        kind: "tonal"
        text: card.actionLabel
        visible: card.actionRoute !== ""

        onClicked: AppRouter.push(card.actionRoute)
    }
}
