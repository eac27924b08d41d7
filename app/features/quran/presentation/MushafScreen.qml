import QtQuick
import Tavrel

// The mushaf's 604 pages at "/mushaf?page=": single pages, or two-page spreads in a landscape
// window from 900 px wide, turned like a book. It opens at the route's page, else the last page
// read; it follows the recitation from page to page. Standing half-folded, it becomes a book stand
// with the page above and large controls below (memorisation and repeat).
Item {
    id: root

    // The route's page: a number or null.
    property var page: null

    objectName: "mushaf-screen"

    PageFlipController {
        id: flip
    }
    MushafScreenModel {
        id: vm

        controller: flip
        posture: FoldScope.posture
        routePage: root.page
        windowHeight: root.height
        windowWidth: root.width
    }
    SurahSummaryModel {
        id: summary

        language: L10n.language
        surah: vm.surah
    }
    MushafGotoDialog {
        id: gotoDialog

        onChosen: text => vm.goToEntry(text)
    }

    TabletopSwitch {
        id: posture

        anchors.fill: parent
        routePath: "/mushaf"

        ScreenBase {
            anchors.fill: parent
            contentMaxWidth: Infinity
            subtitle: vm.subtitle
            subtitleKey: "mushaf-title-page"
            title: vm.title
            actions: [
                HeaderIconButton {
                    objectName: "mushaf-about"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "info_outline"
                    label: L10n.t("surahAbout")
                    visible: summary.available

                    onClicked: QuranSheets.showSurahSummary(root, vm.surah)
                },
                HeaderIconButton {
                    objectName: "mushaf-goto"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "tag"
                    label: L10n.t("mushafGoToPage")

                    onClicked: gotoDialog.open()
                },
                ReadingOptionsButton {
                    anchors.verticalCenter: parent.verticalCenter
                    showTextSize: false
                    extras: [Qt.createComponent("Tavrel", "MushafSwitches")]
                },
                HeaderIconButton {
                    objectName: "mushaf-open-reader"
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "view_list"
                    label: L10n.t("mushafOpenReader")

                    onClicked: AppRouter.push(vm.readerRoute)
                }
            ]

            Item {
                id: area

                // The hinge of a folding screen in this area's coordinates, when the pages split
                // around it.
                readonly property var split: vm.folded && FoldScope.hinge ? FoldScope.splitLayout(area.mapFromItem(null, FoldScope.hinge), area.width) : null

                anchors.bottomMargin: Theme.space2
                anchors.fill: parent
                anchors.leftMargin: vm.folded ? 0 : Theme.space2
                anchors.rightMargin: vm.folded ? 0 : Theme.space2
                anchors.topMargin: Theme.space1

                // A new book when single pages and spreads change places, at the page shown.
                Repeater {
                    model: vm.ready ? [vm.spread] : []

                    delegate: PageFlipView {
                        required property bool modelData

                        anchors.fill: parent
                        controller: flip  // qmllint disable unqualified
                        gutter: modelData && area.split ? area.split.gap : 0  // qmllint disable unqualified
                        hingeLeft: modelData && area.split ? area.split.startWidth : -1  // qmllint disable unqualified
                        initialPage: vm.page  // qmllint disable unqualified
                        minFontSize: 14
                        objectName: "mushaf-flip-" + modelData
                        reduceMotion: Theme.reduceMotion
                        spread: modelData

                        onPageChanged: page => vm.remember(page)  // qmllint disable unqualified
                    }
                }
            }
        }
    }
    // Standing half-folded: the book stand in the normal view's place.
    Loader {
        anchors.fill: parent
        active: posture.active

        sourceComponent: MushafStand {
            model: vm  // qmllint disable unqualified

            onCloseRequested: FoldScope.dismissTabletop("/mushaf")
        }
    }
}
