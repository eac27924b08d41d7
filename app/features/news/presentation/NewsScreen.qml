pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/news": the shared news list with a search, outlet chips and the cards, each opening the
// article reader. The refresh button downloads again without showing progress or failure; the
// list changes when new items come.
ScreenBase {
    id: root

    objectName: "news-screen"
    title: L10n.t("newsTitle")
    status: vm.status
    emptyIcon: "article"
    emptyText: L10n.t("newsEmpty")
    errorIcon: "cloud_off"
    errorText: L10n.t("newsLoadFailed")

    actions: [
        HeaderIconButton {
            objectName: "news-refresh"
            iconName: "refresh"
            label: L10n.t("refresh")

            onClicked: vm.refresh()
        }
    ]

    NewsScreenModel {
        id: vm
    }

    PremiumSearchField {
        id: field

        objectName: "news-search"
        hint: L10n.t("searchHint")
        width: parent.width - 2 * Theme.space4
        x: Theme.space4

        onTextChanged: vm.query = text
    }

    ListView {
        id: chips

        objectName: "news-chips"
        anchors.left: parent.left
        anchors.leftMargin: Theme.space4
        anchors.right: parent.right
        anchors.rightMargin: Theme.space4
        anchors.top: field.bottom
        anchors.topMargin: Theme.space3
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        height: Theme.chipHeight
        model: vm.chips
        orientation: ListView.Horizontal
        spacing: Theme.space1 + Theme.spaceHalf

        delegate: ChoiceChip {
            id: chip

            required property string chipKey
            required property string chipLabel
            required property bool chipSelected

            objectName: "news-chip-" + (chip.chipKey === "" ? "all" : chip.chipKey)
            selected: chip.chipSelected
            showCheck: false
            text: chip.chipLabel

            onClicked: vm.setOutlet(chip.chipKey)
        }
    }

    Text {
        objectName: "news-no-matches"
        anchors.top: chips.bottom
        anchors.topMargin: Theme.space8
        color: Theme.muted
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignHCenter
        text: L10n.t("newsNoMatches")
        visible: vm.noMatches
        width: parent.width
        wrapMode: Text.Wrap
    }

    ListView {
        id: list

        objectName: "news-list"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: chips.bottom
        anchors.topMargin: Theme.space3
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: Theme.space8
        clip: true
        model: vm.cards
        reuseItems: true
        spacing: Theme.space3

        ScrollBar.vertical: ScrollBar {
        }

        delegate: NewsCardView {
            width: list.width - 2 * Theme.space4
            x: Theme.space4
        }
    }
}
