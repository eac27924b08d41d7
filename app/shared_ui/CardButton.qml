import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// An outlined, rounded card that is one button: clicked anywhere (or Return and Space when it has
// the keyboard focus, which rings it). Its children stack top to bottom across its width; its
// height follows them.
//   CardButton { accessibleName: title; onClicked: AppRouter.push(link); Text { ... } }
AbstractButton {
    id: card

    property string accessibleName
    property alias contentSpacing: cardColumn.spacing
    default property alias contents: cardColumn.data

    activeFocusOnTab: true
    hoverEnabled: true
    implicitHeight: cardColumn.implicitHeight
    implicitWidth: cardColumn.implicitWidth

    Accessible.name: accessibleName
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()

    background: Rectangle {
        border.color: card.visualFocus ? Theme.focusRing : Theme.outline
        border.width: card.visualFocus ? Theme.strokeBold : 1
        color: card.pressed ? Theme.pressedFill : card.hovered ? Theme.hoverFill : "transparent"
        radius: Theme.cardRadius
    }
    // The content names its column (the default property's target), so it is built at once: intended.
    // qmllint disable deferred-property-id
    contentItem: Column {
        id: cardColumn

        spacing: Theme.space2
        width: card.width
    }
}
