pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The 25 prophets as rows. On its own screen (`embedded` false) a kicker heads the list and a
// chip crediting the classical book of the prophets' stories closes it; neither takes a click.
Flickable {
    id: list

    property bool embedded: false

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    contentHeight: page.implicitHeight

    ScrollBar.vertical: ScrollBar {
    }

    ProphetsModel {
        id: vm
    }

    Column {
        id: page

        width: list.width

        Kicker {
            objectName: "prophets-kicker"
            bottomPadding: Theme.space3
            text: vm.kicker
            topPadding: Theme.space2
            visible: !list.embedded
            width: parent.width - 2 * Theme.space5
            x: Theme.space5
        }

        Repeater {
            model: vm.prophets

            delegate: ProphetRow {
                required property string prophetId
                required property string prophetName
                required property string prophetSubtitle
                required property string prophetNameAr
                required property string prophetRoute

                nameAr: prophetNameAr
                objectName: "prophet-" + prophetId
                route: prophetRoute
                subtitle: prophetSubtitle
                title: prophetName
                width: page.width
            }
        }

        Item {
            height: credit.implicitHeight + 2 * Theme.space6
            visible: !list.embedded
            width: parent.width

            CitationChip {
                id: credit

                objectName: "prophets-credit"
                anchors.centerIn: parent
                maximumWidth: parent.width - 2 * Theme.space5
                text: vm.credit
            }
        }
    }
}
