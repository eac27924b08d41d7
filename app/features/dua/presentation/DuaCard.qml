import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One du'a in a list of results: its category's label and repeat badge, the Arabic, the
// transliteration in gold and the translation, and the source when known. The search's cards open
// their category; the finder's are for reading only.
AbstractButton {
    id: card

    required property int index
    required property string kicker
    required property string arabic
    required property string trans
    required property string translation
    required property string reciteText
    required property string source
    property bool tappable: false

    activeFocusOnTab: tappable
    enabled: true
    hoverEnabled: tappable
    implicitHeight: content.implicitHeight + 2 * Theme.space4

    Accessible.name: kicker + ". " + (trans !== "" ? trans : arabic)
    Accessible.role: tappable ? Accessible.Button : Accessible.ListItem
    Keys.onReturnPressed: {
        if (tappable)
            clicked();
    }

    background: Rectangle {
        border.color: card.visualFocus ? Theme.focusRing : Theme.outline
        border.width: card.visualFocus ? 2 : 1
        color: card.tappable && card.pressed ? Theme.pressedFill : card.tappable && card.hovered ? Theme.hoverFill : Theme.surface
        radius: Theme.cardRadius
    }
    // qmllint disable deferred-property-id
    contentItem: Item {
        Column {
            id: content

            spacing: Theme.space2
            width: parent.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space4

            Item {
                height: Math.max(kickerText.implicitHeight, badge.height)
                width: parent.width

                Kicker {
                    id: kickerText

                    anchors.left: parent.left
                    anchors.right: badge.left
                    anchors.rightMargin: Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.kicker
                }
                Text {
                    id: badge

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.goldText
                    font: Theme.labelSmall.font
                    text: card.reciteText
                    textFormat: Text.PlainText
                    visible: text !== ""
                }
            }
            DuaTexts {
                arabic: card.arabic
                arabicFactor: 0.64
                source: card.source
                trans: card.trans
                translation: card.translation
                width: parent.width
            }
        }
    }
    // qmllint enable deferred-property-id
}
