import QtQuick
import Tavrel

// "/narratives": the prophets, the seerah and the wisdom stories under three tabs. A prophet or a
// chapter opens over this screen, so going back returns to the tab it was opened from.
ScreenBase {
    id: root

    property int tab: 0

    title: L10n.t("narratives")

    PremiumSegmented {
        id: tabs

        objectName: "narratives-tabs"
        options: [{
                "value": 0,
                "label": L10n.t("narrativesProphets")
            }, {
                "value": 1,
                "label": L10n.t("narrativesSeerah")
            }, {
                "value": 2,
                "label": L10n.t("narrativesWisdom")
            }]
        value: root.tab
        width: parent.width - 2 * Theme.space4
        x: Theme.space4

        onSelected: value => root.tab = value
    }

    // Each tab keeps its own scroll position.
    Item {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabs.bottom
        anchors.topMargin: Theme.space2

        ProphetsList {
            objectName: "narratives-prophets"
            anchors.fill: parent
            embedded: true
            visible: root.tab === 0
        }

        SeerahList {
            objectName: "narratives-seerah"
            anchors.fill: parent
            embedded: true
            visible: root.tab === 1
        }

        WisdomStoriesList {
            objectName: "narratives-wisdom"
            anchors.fill: parent
            embedded: true
            visible: root.tab === 2
        }
    }
}
