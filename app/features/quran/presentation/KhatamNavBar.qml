pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The khatam mode's bar under the reader: the previous surah on the start side, the next on the
// end side. Next opens only once the end of the surah has been reached; a missing neighbour
// (before 1, after 114) shows "—" and is disabled.
Rectangle {
    id: root

    property int currentSurah: 1
    property string previousName
    property string nextName
    property bool reachedEnd: false

    signal go(int surah)

    color: Theme.surface
    implicitHeight: Theme.navigationBarHeight

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        color: Theme.border
        height: 1
    }

    component Half: AbstractButton {
        id: half

        property bool forward: false
        property string name

        activeFocusOnTab: enabled
        hoverEnabled: true
        height: parent.height

        Accessible.name: (forward ? L10n.t("nextShort") : L10n.t("previousShort")) + " " + (name === "" ? "" : name)
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: half.visualFocus ? 2 : 0
            color: half.hovered && half.enabled ? Theme.splash : "transparent"
        }
        contentItem: Item {
            Row {
                anchors.left: half.forward ? undefined : parent.left
                anchors.leftMargin: Theme.space4
                anchors.right: half.forward ? parent.right : undefined
                anchors.rightMargin: Theme.space4
                anchors.verticalCenter: parent.verticalCenter
                layoutDirection: half.forward ? Qt.RightToLeft : Qt.LeftToRight
                spacing: Theme.space2

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: half.enabled ? Theme.primary : Theme.muted
                    name: half.forward ? "chevron_right" : "chevron_left"
                    opacity: half.enabled ? 1 : 0.4
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter

                    Text {
                        anchors.left: half.forward ? undefined : parent.left
                        anchors.right: half.forward ? parent.right : undefined
                        color: half.enabled ? Theme.primary : Theme.muted
                        font: Theme.scriptFont(Theme.kicker, text)
                        opacity: half.enabled ? 1 : 0.5
                        text: (half.forward ? L10n.t("nextShort") : L10n.t("previousShort")).toUpperCase()
                        textFormat: Text.PlainText
                    }
                    Text {
                        anchors.left: half.forward ? undefined : parent.left
                        anchors.right: half.forward ? parent.right : undefined
                        color: half.enabled ? Theme.primary : Theme.muted
                        elide: Text.ElideRight
                        font: Theme.bodyMedium.font
                        opacity: half.enabled ? 1 : 0.5
                        text: half.name === "" ? "—" : half.name
                        textFormat: Text.PlainText
                        width: Math.min(implicitWidth, half.width - 64)
                    }
                }
            }
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 1

        Half {
            objectName: "khatam-previous"
            enabled: root.previousName !== ""
            name: root.previousName
            width: (parent.width - 1) / 2

            onClicked: root.go(root.currentSurah - 1)
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.border
            height: Theme.space6
            width: 1
        }
        Half {
            objectName: "khatam-next"
            enabled: root.nextName !== "" && root.reachedEnd
            forward: true
            name: root.nextName
            width: (parent.width - 1) / 2

            onClicked: root.go(root.currentSurah + 1)
        }
    }
}
