pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "I've reached…": the 114 surahs; a tap answers the surah's number, closing otherwise answers
// nothing.
BottomSheet {
    id: sheet

    marginTop: 4
    maxExtent: 0.95
    minExtent: 0.4
    objectName: "setPositionSheet"
    openingExtent: 0.7

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("khatamSetPositionPicker")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }
    Text {
        bottomPadding: Theme.space3
        color: Theme.muted
        font: Theme.bodySmall.font
        horizontalAlignment: Text.AlignLeft
        lineHeight: 1.4
        text: L10n.t("khatamSetPositionHint")
        textFormat: Text.PlainText
        topPadding: Theme.space1
        width: parent.width
        wrapMode: Text.Wrap
    }

    Repeater {
        model: 114

        delegate: AbstractButton {
            id: row

            required property int index
            readonly property int number: index + 1

            objectName: "set-position-" + number
            activeFocusOnTab: true
            height: Theme.listRowHeight
            hoverEnabled: true
            width: parent ? parent.width : 0

            Accessible.name: QuranIndexTexts.surahName(number)
            Accessible.role: Accessible.Button
            Keys.onReturnPressed: clicked()
            Keys.onSpacePressed: clicked()
            onClicked: {
                sheet.result = number;
                sheet.close();
            }

            background: Rectangle {
                border.color: Theme.focusRing
                border.width: row.visualFocus ? 2 : 0
                color: row.hovered ? Theme.splash : "transparent"

                Rectangle {
                    anchors.bottom: parent.bottom
                    color: Theme.border
                    height: 1
                    width: parent.width
                }
            }
            Text {
                id: num

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                font: Theme.monoFont(Theme.bodySmall.font.pixelSize)
                horizontalAlignment: Text.AlignHCenter
                text: row.number
                textFormat: Text.PlainText
                width: Theme.space8
            }
            Text {
                anchors.left: num.right
                anchors.leftMargin: Theme.space3
                anchors.right: arabic.left
                anchors.rightMargin: Theme.space3
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.bodyMedium.font
                horizontalAlignment: Text.AlignLeft
                text: QuranIndexTexts.surahName(row.number)
                textFormat: Text.PlainText
            }
            Text {
                id: arabic

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font: ArabicStyles.familyFont("Amiri Quran", Theme.titleLarge.font.pixelSize)
                text: QuranIndexTexts.surahArabicName(row.number)
                textFormat: Text.PlainText
            }
        }
    }
}
