pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// A row that a swipe from its end towards its start (right to left, mirrored in Arabic) opens on a
// background in the error colour with a symbol; letting go past the middle emits `revealed` and the
// row springs back: what follows (a question, a deletion) is the owner's. The Delete key does the
// same for keyboard users. The row's own content goes in `contentItem`; a tap emits `clicked`.
//   SwipeRevealRow { revealIcon: "delete"; revealLabel: L10n.t("delete"); onRevealed: ask(); contentItem: ... }
SwipeDelegate {
    id: row

    property string revealIcon: "delete"
    property string revealLabel: L10n.t("delete")
    readonly property bool rightToLeft: row.mirrored

    signal revealed

    padding: 0
    Accessible.name: row.text
    Keys.onDeletePressed: row.revealed()

    background: Rectangle {
        border.color: Theme.focusRing
        border.width: row.visualFocus ? 2 : 0
        color: row.down ? Theme.highlight : Theme.cardSurface
    }
    swipe.left: row.rightToLeft ? revealComponent : null
    swipe.right: row.rightToLeft ? null : revealComponent

    swipe.onCompleted: {
        row.revealed();
        row.swipe.close();
    }

    Component {
        id: revealComponent

        Rectangle {
            color: Theme.error
            height: row.height
            width: row.width

            Row {
                anchors.right: row.rightToLeft ? undefined : parent.right
                anchors.left: row.rightToLeft ? parent.left : undefined
                anchors.margins: Theme.space5
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.space2

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.onError
                    name: row.revealIcon
                    size: Theme.iconSize
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.onError
                    font: Theme.scriptFont(Theme.buttonLabel, row.revealLabel)
                    text: row.revealLabel
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
