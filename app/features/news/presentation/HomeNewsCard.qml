pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The home dashboard's news: up to five items of the shared list, the outlets taking turns, in a
// strip that scrolls sideways. Takes no space while the list loads, after a failed first download
// or with no news. The eye button takes it off the home screen (Settings brings it back).
Column {
    id: root

    readonly property real cardWidth: 260
    readonly property real stripHeight: 256
    // Whether there is anything to show (the list has items).
    readonly property bool shown: vm.shown

    objectName: "home-news"
    spacing: Theme.space2
    visible: root.shown

    HomeNewsModel {
        id: vm
    }

    Item {
        implicitHeight: Math.max(hide.height, viewAll.implicitHeight)
        width: parent.width

        Kicker {
            anchors.left: parent.left
            anchors.right: hide.left
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t("newsTitle")
        }

        HeaderIconButton {
            id: hide

            objectName: "home-news-hide"
            anchors.right: viewAll.left
            anchors.verticalCenter: parent.verticalCenter
            iconName: "visibility_off"
            label: L10n.t("hideNewsOnHome")

            onClicked: vm.hide()
        }

        AppButton {
            id: viewAll

            objectName: "home-news-view-all"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            iconAfter: true
            iconName: "chevron_right"
            kind: "text"
            text: L10n.t("viewAll")

            onClicked: AppRouter.push("/news")
        }
    }

    ListView {
        id: strip

        objectName: "home-news-strip"
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        height: root.stripHeight
        model: vm.cards
        orientation: ListView.Horizontal
        spacing: Theme.space2 + Theme.spaceHalf
        width: parent.width

        delegate: NewsCarouselCard {
            height: strip.height
            width: root.cardWidth
        }
    }
}
