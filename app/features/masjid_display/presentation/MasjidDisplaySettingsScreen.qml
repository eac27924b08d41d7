pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/masjid-display/settings": what the masjid display shows. The name and the running text save
// themselves a moment after the last keystroke; the steppers, the QR image and the palette at
// once. There is no save button; an open display follows each change.
ScreenBase {
    id: root

    objectName: "masjid-settings-screen"
    title: L10n.t("masjidSettings")

    MasjidSettingsModel {
        id: vm
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8
        objectName: "masjid-settings-scroll"

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space3
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space3

            Text {
                color: Theme.muted
                font: Theme.bodyMedium.font
                text: L10n.t("masjidAbout")
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.Wrap
            }

            Column {
                spacing: Theme.space1
                width: parent.width

                Text {
                    color: Theme.secondaryText
                    font: Theme.bodySmall.font
                    text: L10n.t("masjidName")
                    textFormat: Text.PlainText
                    width: parent.width
                }
                OutlinedField {
                    Accessible.name: L10n.t("masjidName")
                    objectName: "masjid-name"
                    text: vm.name

                    onTextEdited: vm.name = text
                }
            }

            Kicker {
                text: L10n.t("masjidIqamahMinutes")
                topPadding: Theme.space2
                width: parent.width
            }
            Column {
                width: parent.width

                Repeater {
                    model: vm.iqamah

                    StepperRow {
                        required property string prayer
                        required property int minutes

                        keyPrefix: "iqamah-" + prayer
                        label: L10n.t(prayer)
                        maximum: 60
                        minimum: 0
                        value: minutes

                        onStepped: v => vm.step(prayer, v > minutes ? 1 : -1)
                    }
                }
            }

            Column {
                spacing: Theme.space1
                width: parent.width

                Text {
                    color: Theme.secondaryText
                    font: Theme.bodySmall.font
                    text: L10n.t("masjidRunningText")
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                OutlinedTextArea {
                    id: runningText

                    maxLines: 3
                    minLines: 1
                    objectName: "masjid-text"
                    text: vm.runningText

                    Accessible.name: L10n.t("masjidRunningText")

                    Connections {
                        function onTextChanged() {
                            if (runningText.area.activeFocus)
                                vm.runningText = runningText.text;
                        }

                        target: runningText.area
                    }
                }
            }

            Kicker {
                text: L10n.t("masjidQr")
                topPadding: Theme.space2
                width: parent.width
            }
            Row {
                spacing: Theme.space3
                width: parent.width

                Rectangle {
                    border.color: Theme.border
                    border.width: 1
                    color: Theme.qrPaper
                    height: 2 * Theme.space12
                    objectName: "masjid-qr-preview"
                    radius: Theme.radiusControl
                    visible: vm.qrSource !== "" && preview.status !== Image.Error
                    width: 2 * Theme.space12

                    Image {
                        id: preview

                        anchors.fill: parent
                        anchors.margins: Theme.space2
                        asynchronous: true
                        cache: false
                        fillMode: Image.PreserveAspectFit
                        source: vm.qrSource
                        sourceSize.height: Math.ceil(height)
                        sourceSize.width: Math.ceil(width)
                    }
                }
                AppButton {
                    anchors.verticalCenter: parent.verticalCenter
                    kind: "text"
                    objectName: "masjid-qr-remove"
                    text: L10n.t("masjidQrRemove")
                    visible: vm.qrSource !== ""

                    onClicked: vm.removeQr()
                }
                AppButton {
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !vm.picking
                    iconName: "qr_code_2"
                    kind: "outlined"
                    objectName: "masjid-qr-pick"
                    text: L10n.t("masjidQrPick")

                    onClicked: vm.pickQr()
                }
            }

            AbstractButton {
                id: darkRow

                implicitHeight: Math.max(Theme.listRowHeight, darkLabel.implicitHeight + Theme.space2)
                objectName: "masjid-dark"
                width: parent.width

                Accessible.checkable: true
                Accessible.checked: vm.dark
                Accessible.name: L10n.t("masjidDark")
                Accessible.role: Accessible.CheckBox
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: vm.setDark(!vm.dark)

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: darkRow.visualFocus ? 2 : 0
                    color: darkRow.hovered ? Theme.hoverFill : "transparent"
                    radius: Theme.radiusControl
                }
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Text {
                        id: darkLabel

                        anchors.left: parent.left
                        anchors.right: darkSwitch.left
                        anchors.rightMargin: Theme.space2
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.text
                        font: Theme.bodyLarge.font
                        text: L10n.t("masjidDark")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                    AppSwitch {
                        id: darkSwitch

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        // The stored value decides; a click asks the model.
                        checkable: false
                        checked: vm.dark
                        focusPolicy: Qt.NoFocus

                        onClicked: vm.setDark(!vm.dark)
                    }
                }
            }

            AppButton {
                iconName: "tv"
                objectName: "masjid-open"
                text: L10n.t("masjidOpen")
                width: parent.width

                onClicked: vm.openDisplay()
            }
        }
    }
}
