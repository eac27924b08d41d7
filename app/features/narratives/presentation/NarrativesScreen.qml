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

    // A tab is built when first shown and then kept, with its scroll position.
    Item {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabs.bottom
        anchors.topMargin: Theme.space2

        Loader {
            property bool visited: false

            anchors.fill: parent
            active: visited || root.tab === 0
            visible: root.tab === 0

            onLoaded: visited = true

            sourceComponent: ProphetsList {
                objectName: "narratives-prophets"
                embedded: true
            }
        }

        Loader {
            property bool visited: false

            anchors.fill: parent
            active: visited || root.tab === 1
            visible: root.tab === 1

            onLoaded: visited = true

            sourceComponent: SeerahList {
                objectName: "narratives-seerah"
                embedded: true
            }
        }

        Loader {
            property bool visited: false

            anchors.fill: parent
            active: visited || root.tab === 2
            visible: root.tab === 2

            onLoaded: visited = true

            sourceComponent: WisdomStoriesList {
                objectName: "narratives-wisdom"
                embedded: true
            }
        }
    }
}
