pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// One hadith collection: a searchable list of hadith cards (by number or text). A collection that
// is not installed offers its download in place and shows the book as soon as it is in.
ScreenBase {
    id: root

    // From the route: the pack id, and `title` from the query (else the id).
    property string packId
    readonly property var arabicStyle: ArabicStyles.style(AppSettings.arabicTextPx, AppSettings.arabicFont, AppSettings.lineSpacing, 0.68)

    status: vm.status === "loading" || vm.status === "error" ? vm.status : "ready"
    errorText: vm.error

    actions: [
        ReadingOptionsButton {
        }
    ]

    HadithBookModel {
        id: vm

        packId: root.packId
        title: root.title
    }

    PremiumSearchField {
        id: search

        objectName: "hadith-book-search"
        hint: L10n.t("hadithSearchHint")
        visible: vm.status !== "notInstalled"
        width: parent.width - 2 * Theme.space4
        x: Theme.space4
        y: Theme.space2

        onTextChanged: vm.query = text
    }

    ListView {
        id: list

        objectName: "hadith-cards"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: search.bottom
        anchors.topMargin: Theme.space3
        boundsBehavior: Flickable.StopAtBounds
        bottomMargin: Theme.space8
        cacheBuffer: 800
        clip: true
        currentIndex: -1
        model: vm.cards
        reuseItems: true
        spacing: Theme.space3
        visible: vm.status === "ready"

        ScrollBar.vertical: ScrollBar {
        }

        delegate: Item {
            id: row

            required property int place
            required property string number
            required property string chip
            required property string arabic
            required property string indonesian
            required property bool favorite

            height: card.implicitHeight
            width: list.width

            HadithCard {
                id: card

                arabic: row.arabic
                arabicStyle: root.arabicStyle
                book: vm
                chip: row.chip
                favorite: row.favorite
                indonesian: row.indonesian
                number: row.number
                place: row.place
                width: parent.width - 2 * Theme.space4
                x: Theme.space4
            }
        }
    }

    Text {
        objectName: "hadith-no-results"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: search.bottom
        anchors.topMargin: Theme.space8
        color: Theme.muted
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignHCenter
        text: L10n.t("noResults")
        textFormat: Text.PlainText
        visible: vm.status === "noResults"
        width: parent.width - 2 * Theme.space4
        wrapMode: Text.Wrap
    }

    // The collection is not installed: its download, in place.
    Column {
        objectName: "hadith-not-installed"
        anchors.centerIn: parent
        spacing: Theme.space3
        visible: vm.status === "notInstalled"
        width: Math.min(parent.width - 2 * Theme.space4, Theme.sheetMaxWidth)

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.muted
            name: "menu_book"
            size: 48
        }
        Text {
            color: Theme.text
            font: Theme.titleMedium.font
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
        Text {
            color: Theme.muted
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignHCenter
            text: L10n.t("bookNotInstalled")
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
        Row {
            objectName: "hadith-install-progress"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.space2
            visible: vm.installing

            ProgressLine {
                readonly property real barWidth: 200

                anchors.verticalCenter: parent.verticalCenter
                indeterminate: vm.installing
                name: vm.installSaid
                value: vm.installProgress
                width: barWidth
            }
            Text {
                objectName: "hadith-install-percent"
                color: Theme.muted
                font: Theme.monoFont(Theme.labelSmall.font.pixelSize, 600)
                text: Bidi.isolate(vm.installPercent)
                textFormat: Text.PlainText
            }
        }
        AppButton {
            objectName: "hadith-install"
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "download"
            text: L10n.t("download")
            visible: !vm.installing

            onClicked: vm.install()
        }
        Text {
            objectName: "hadith-install-error"
            color: Theme.errorText
            font: Theme.bodySmall.font
            horizontalAlignment: Text.AlignHCenter
            text: vm.installError
            textFormat: Text.PlainText
            visible: vm.installError !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
