import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The estate entry: a wallet icon, monospace digits grouped by "," and the hint "0". Anything but
// digits is dropped as it comes in, typed or pasted whole (a validator would refuse the paste):
// the view model keeps the digits and answers the grouped text, which replaces the field's text
// with the cursor at the end. While focused the frame turns gold and thicker.
TextField {
    id: field

    required property InheritanceScreenModel vm

    // The amount reads left to right in every language, after the wallet.
    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: false
    color: Theme.text
    font: Theme.monoFont(Theme.fieldText.font.pixelSize + 2)
    inputMethodHints: Qt.ImhDigitsOnly
    leftPadding: Theme.space4 + Theme.iconSizeMedium + Theme.space3
    objectName: "inheritance-estate"
    placeholderText: L10n.number(0)
    placeholderTextColor: Theme.muted
    selectByMouse: true
    width: parent ? parent.width : Theme.cardMinWidth

    background: Rectangle {
        border.color: field.activeFocus ? Theme.goldControl : Theme.controlBorder
        border.width: field.activeFocus ? 2 : 1
        color: Theme.controlFill
        implicitHeight: Theme.fieldHeight + Theme.space1
        radius: Theme.cardRadius

        Behavior on border.color  {
            ColorAnimation {
                duration: 150
            }
        }
        Behavior on border.width  {
            NumberAnimation {
                duration: 150
            }
        }

        Icon {
            anchors.left: parent.left
            anchors.leftMargin: Theme.space4
            anchors.verticalCenter: parent.verticalCenter
            color: field.activeFocus ? Theme.goldText : Theme.muted
            name: "account_balance_wallet"
            size: Theme.iconSizeMedium
        }
    }

    onTextEdited: {
        const shown = vm.editEstate(text);
        if (shown !== text) {
            text = shown;
            cursorPosition = text.length;
        }
    }
}
