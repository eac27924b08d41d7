import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A labelled amount: the label over a filled field with an optional prefix (followed by two
// spaces' room) and suffix. Only digits, "." and "," can be typed; each edit reports the field's
// text through `edited`, and the view model's text comes back as `value`.
//   ZakatField { label: L10n.t("zakatCashLabel"); prefix: vm.symbol; value: vm.cash; onEdited: t => vm.cash = t }
Column {
    id: root

    property string label
    property string value
    property string prefix
    property string suffix
    property alias fieldName: field.objectName

    signal edited(string text)

    spacing: Theme.space1
    width: parent ? parent.width : Theme.cardMinWidth

    Text {
        color: Theme.muted
        font: Theme.bodySmall.font
        horizontalAlignment: Text.AlignLeft
        text: root.label
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }
    TextField {
        id: field

        // Amounts read left to right in every language, the prefix before the digits.
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: false
        color: Theme.text
        font: Theme.monoFont(Theme.fieldText.font.pixelSize + 1)
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        leftPadding: Theme.space3 + (prefixText.visible ? prefixText.implicitWidth + Theme.space2 : 0)
        placeholderText: L10n.number(0)
        placeholderTextColor: Theme.muted
        rightPadding: Theme.space3 + (suffixText.visible ? suffixText.implicitWidth + Theme.space2 : 0)
        selectByMouse: true
        text: root.value
        width: parent.width

        validator: RegularExpressionValidator {
            regularExpression: /[0-9.,]*/
        }
        // qmllint disable deferred-property-id
        background: Rectangle {
            border.color: field.activeFocus ? Theme.accent : Theme.controlBorder
            border.width: field.activeFocus ? Theme.strokeMedium : 1
            color: Theme.surface
            implicitHeight: Theme.fieldHeight
            radius: Theme.radiusControl

            Text {
                id: prefixText

                anchors.left: parent.left
                anchors.leftMargin: Theme.space3
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                font: field.font
                text: root.prefix
                textFormat: Text.PlainText
                visible: root.prefix !== ""
            }
            Text {
                id: suffixText

                anchors.right: parent.right
                anchors.rightMargin: Theme.space3
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                font: Theme.bodyMedium.font
                text: root.suffix
                textFormat: Text.PlainText
                visible: root.suffix !== ""
            }
        }

        onTextEdited: root.edited(text)
    }
}
