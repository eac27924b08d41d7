pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Templates as T
import Tavrel

// The donation page: why the program stays free, the payment codes this build has (side by side on
// a wide window; on a narrow one a region choice and a button that shows the chosen code), the
// payment page's button when there is no PayPal code, the contact line and the closing line. Its
// texts come from the view model in the screen's own language.
ScreenBase {
    id: screen

    // "indonesia" or "global", chosen once at the start and then only by the user.
    property string region: ""
    readonly property bool wide: width >= 700
    readonly property var regions: vm.regions
    property var saving: null

    objectName: "support-screen"
    title: vm.title

    Component.onCompleted: region = vm.initialRegion()

    // Opens the QR dialog of the selected region (the narrow layout's button does this).
    function showQr() {
        if (regions.indexOf(region) < 0)
            return;
        qrModal.openFor(vm.qrFor(region));
    }

    function saveQr(entry) {
        saving = entry;
        saveDialog.title = entry.title;
        saveDialog.selectedFile = vm.documentsFolder + "/" + vm.suggestedFileName(entry.asset);
        saveDialog.open();
    }

    SupportScreenModel {
        id: vm
    }

    FileDialog {
        id: saveDialog

        currentFolder: vm.documentsFolder
        fileMode: FileDialog.SaveFile

        onAccepted: {
            const error = vm.saveQr(screen.saving.asset, saveDialog.selectedFile);
            RootMessenger.show(error === "" ? L10n.t("supportSaved") : L10n.t("saveFailed").replace("{e}", error), 3000);
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + 40
        contentWidth: width

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space5
            width: flick.width - 40
            x: 20
            y: 12

            Kicker {
                text: vm.heading.toUpperCase()
                width: parent.width
            }

            Text {
                color: Theme.text
                font: Theme.bodyLarge.font
                horizontalAlignment: Text.AlignLeft
                lineHeight: 1.65
                text: vm.message
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Flow {
                id: cards

                objectName: "support-cards"
                spacing: Theme.space6
                visible: screen.wide && screen.regions.length > 0
                width: Math.min(parent.width, screen.regions.length * (324 + spacing) - spacing)
                x: (parent.width - width) / 2

                Repeater {
                    model: screen.wide ? screen.regions : []

                    delegate: QrCard {
                    }
                }
            }

            PremiumSegmented {
                objectName: "support-region"
                options: [{
                        "value": "indonesia",
                        "label": vm.indonesiaLabel
                    }, {
                        "value": "global",
                        "label": vm.globalLabel
                    }]
                value: screen.region
                visible: !screen.wide && screen.regions.length > 1
                width: Math.min(parent.width, 420)
                x: (parent.width - width) / 2

                onSelected: value => screen.region = value
            }

            AppButton {
                objectName: "support-show-qr"
                iconName: "qr_code_2"
                text: vm.showQr
                visible: !screen.wide && screen.regions.length > 0
                x: (parent.width - width) / 2

                onClicked: screen.showQr()
            }

            AppButton {
                objectName: "support-open-link"
                iconName: "open_in_new"
                kind: "outlined"
                text: L10n.t("supportOpenPaypal")
                visible: vm.paymentLink !== "" && screen.regions.indexOf("global") < 0
                x: (parent.width - width) / 2

                onClicked: OutsidePages.open(vm.paymentLink)
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignHCenter
                text: vm.contactLine
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Text {
                color: Theme.primary
                font.family: Theme.bodyLarge.font.family
                font.italic: true
                font.pixelSize: Theme.bodyLarge.font.pixelSize
                horizontalAlignment: Text.AlignHCenter
                text: vm.closing
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }

    QrModal {
        id: qrModal
    }

    component QrImage: Rectangle {
        property string source
        property real side: 300

        border.color: Theme.border
        color: Theme.qrPaper
        height: side + 24
        radius: Theme.radiusTile
        width: side + 24

        Image {
            anchors.centerIn: parent
            fillMode: Image.PreserveAspectFit
            height: parent.side
            smooth: true
            source: parent.source
            sourceSize.height: 600
            sourceSize.width: 600
            width: parent.side
        }
    }

    component QrCard: Column {
        id: card

        required property string modelData
        readonly property var entry: vm.qrFor(modelData)

        objectName: "support-qr-" + entry.id
        spacing: Theme.space3
        readonly property real qrCardWidth: 324
        width: qrCardWidth

        Kicker {
            text: card.entry.title
            width: parent.width
        }

        QrImage {
            source: card.entry.image
        }

        Flow {
            spacing: Theme.space2
            width: parent.width

            AppButton {
                objectName: "support-save-" + card.entry.id
                iconName: "download"
                kind: "outlined"
                text: L10n.t("supportSaveQr")

                onClicked: screen.saveQr(card.entry)
            }

            AppButton {
                objectName: "support-open-" + card.entry.id
                iconName: "open_in_new"
                kind: "text"
                text: L10n.t("supportOpenPaypal")
                visible: card.entry.link !== ""

                onClicked: OutsidePages.open(card.entry.link)
            }
        }

        Text {
            color: Theme.muted
            font: Theme.bodySmall.font
            horizontalAlignment: Text.AlignHCenter
            text: card.entry.instructions
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
    }

    component QrModal: Popup {
        id: modal

        property var entry: ({
                "asset": "",
                "image": "",
                "instructions": "",
                "id": "",
                "title": "",
                "link": ""
            })

        function openFor(value) {
            entry = value;
            open();
        }

        objectName: "support-qr-dialog"
        anchors.centerIn: T.Overlay.overlay
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        dim: true
        focus: true
        modal: true
        padding: Theme.space5
        width: Math.min(340, (T.Overlay.overlay ? T.Overlay.overlay.width : 360) - 32)

        onClosed: OpenPopups.remove(modal)
        onOpened: OpenPopups.add(modal)

        T.Overlay.modal: Rectangle {
            color: Theme.modalBarrier
        }
        background: Rectangle {
            color: Theme.surface
            radius: Theme.sheetRadius
        }

        // qmllint disable deferred-property-id
        contentItem: Column {
            LayoutMirroring.childrenInherit: true
            LayoutMirroring.enabled: L10n.language === "ar"
            spacing: Theme.space4

            Item {
                height: Math.max(closeButton.height, modalTitle.implicitHeight)
                width: parent.width

                Kicker {
                    id: modalTitle

                    objectName: "support-qr-dialog-title"
                    anchors.left: parent.left
                    anchors.right: closeButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: modal.entry.title
                }

                HeaderIconButton {
                    id: closeButton

                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "close"
                    label: L10n.t("close")

                    onClicked: modal.close()
                }
            }

            QrImage {
                anchors.horizontalCenter: parent.horizontalCenter
                side: Math.min(260, parent.width - 24)
                source: modal.entry.image
            }

            AppButton {
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "share"
                kind: "outlined"
                objectName: "support-modal-save"
                text: L10n.t("saveShareQr")

                onClicked: screen.saveQr(modal.entry)
            }

            Text {
                color: Theme.muted
                font: Theme.bodySmall.font
                horizontalAlignment: Text.AlignHCenter
                text: modal.entry.instructions
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }
}
