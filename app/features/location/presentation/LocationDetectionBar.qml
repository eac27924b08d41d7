import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Detects the location for a screen and saves it, with its messages at the bottom of the window:
// "Finding your location…" with a progress ring (at most 30 seconds), then "✓ " and the place
// (3 seconds) or why it failed. Create it in the window's overlay (so it shows above sheets) with
// the screen as `view`: `bar.createObject(Overlay.overlay, {view: screen}).start()`. When that
// screen closes meanwhile, nothing is saved and the progress message runs out on its own. The bar
// destroys itself afterwards. With `offerChoice`, a failure also offers "Choose a place", which
// emits `chooseRequested`.
Rectangle {
    id: bar

    property alias view: detector.view
    property bool busy: true
    property bool offerChoice: false
    property bool failed: false

    signal chooseRequested

    function start() {
        label.text = L10n.t("autoDetecting");
        busy = true;
        visible = true;
        hideTimer.interval = 30000;
        hideTimer.restart();
        detector.start();
    }

    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: Theme.space6
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    color: Theme.snackBar
    height: Math.max(label.implicitHeight, ring.height, choose.visible ? choose.implicitHeight : 0) + 20
    radius: Theme.cardRadius
    visible: false
    width: Math.min(label.implicitWidth + (busy ? ring.width + row.spacing : 0) + (choose.visible ? choose.implicitWidth + row.spacing : 0) + 32, (parent ? parent.width : 400) - 32)
    z: 1000

    Accessible.name: label.text
    Accessible.role: Accessible.AlertMessage

    LocationDetector {
        id: detector

        onFinished: (saved, message) => {
            label.text = message;
            bar.busy = false;
            bar.failed = !saved;
            hideTimer.interval = saved ? 3000 : (bar.offerChoice ? 8000 : 4000);
            hideTimer.restart();
        }
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.space2

        BusyIndicator {
            id: ring

            anchors.verticalCenter: parent.verticalCenter
            height: Theme.iconSizeMedium
            running: bar.busy
            visible: bar.busy
            width: Theme.iconSizeMedium
        }

        Text {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.snackBarText
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            maximumLineCount: 3
            textFormat: Text.PlainText
            width: bar.width - 32 - (bar.busy ? ring.width + row.spacing : 0) - (choose.visible ? choose.implicitWidth + row.spacing : 0)
            wrapMode: Text.Wrap
        }

        AbstractButton {
            id: choose

            objectName: "detect-choose-place"
            anchors.verticalCenter: parent.verticalCenter
            hoverEnabled: true
            implicitHeight: chooseText.implicitHeight + 12
            implicitWidth: chooseText.implicitWidth + 16
            visible: bar.failed && bar.offerChoice

            Accessible.name: chooseText.text
            Accessible.role: Accessible.Button
            onClicked: {
                bar.chooseRequested();
                bar.destroy();
            }

            // As the root message area's action: the bar is dark in both themes, so the label takes
            // the bar's text colour and the outline shows hover and focus.
            background: Rectangle {
                border.color: Theme.snackBarText
                border.width: choose.visualFocus ? 2 : (choose.hovered ? 1 : 0)
                color: "transparent"
                radius: Theme.radiusControl
            }
            // qmllint disable deferred-property-id
            contentItem: Text {
                id: chooseText

                color: Theme.snackBarText
                font: Theme.buttonLabel.font
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t("choosePlace")
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    Timer {
        id: hideTimer

        onTriggered: bar.destroy()
    }
}
