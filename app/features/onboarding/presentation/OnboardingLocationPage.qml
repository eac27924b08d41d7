import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The location page: a button that detects the place, a spinner while it runs, the place found, or
// why it failed with the ways out (the system's settings, Retry). "Choose a place" names the place
// by hand at every step but detection. A place is not required to go on.
OnboardingStepScaffold {
    id: page

    function choosePlace() {
        Sheets.open(page, "qrc:/Tavrel/features/location/presentation/PlaceChooserSheet.qml", {}).then(result => {
                if (result && result.message !== undefined)
                    page.vm.placeChosen(result.country);
            });
    }

    required property OnboardingScreenModel vm
    readonly property string locState: vm.locState

    body: L10n.t("obLocationBody")
    title: L10n.t("obLocationTitle")

    // Found: the place the prayer times are for.
    OnboardingNote {
        objectName: "ob-location-note"
        icon: "place"
        text: L10n.t("obLocationSet").replace("{place}", AppSettings.locationLabel ?? "")
        visible: page.locState === "found"
        width: parent.width
    }

    // Failed: what went wrong.
    OnboardingNote {
        objectName: "ob-location-error"
        icon: "location_off"
        text: page.vm.locErrorKey === "" ? "" : L10n.t(page.vm.locErrorKey)
        visible: page.locState === "failed"
        width: parent.width
    }

    Item {
        height: Theme.space3
        visible: page.locState === "found" || page.locState === "failed"
        width: 1
    }

    // Idle: detect or choose; found: detect again or choose another.
    Flow {
        spacing: Theme.space2
        visible: page.locState === "idle" || page.locState === "found"
        width: parent.width

        AppButton {
            objectName: "ob-use-location"
            iconName: page.locState === "idle" ? "my_location" : "refresh"
            kind: page.locState === "idle" ? "filled" : "text"
            text: page.locState === "idle" ? L10n.t("obUseMyLocation") : L10n.t("obRetry")

            onClicked: page.vm.detectLocation()
        }

        AppButton {
            objectName: "ob-choose-place"
            iconName: "search"
            kind: page.locState === "idle" ? "outlined" : "text"
            text: L10n.t("choosePlace")

            onClicked: page.choosePlace()
        }
    }

    Column {
        spacing: Theme.space3
        visible: page.locState === "detecting"
        width: parent.width

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
        }

        Text {
            color: Theme.text
            font: Theme.bodyLarge.font
            horizontalAlignment: Text.AlignHCenter
            text: L10n.t("obDetecting")
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
    }

    Flow {
        spacing: Theme.space2
        visible: page.locState === "failed"
        width: parent.width

        AppButton {
            objectName: "ob-open-settings"
            kind: "outlined"
            text: L10n.t("obOpenSettings")
            visible: page.vm.locError === "deniedForever"

            onClicked: page.vm.openAppSettings()
        }

        AppButton {
            objectName: "ob-turn-on-location"
            kind: "outlined"
            text: L10n.t("obTurnOnLocation")
            visible: page.vm.locError === "serviceDisabled"

            onClicked: page.vm.openLocationSettings()
        }

        AppButton {
            objectName: "ob-retry"
            kind: "outlined"
            text: L10n.t("obRetry")

            onClicked: page.vm.detectLocation()
        }

        // Without a location service the place is named by hand.
        AppButton {
            objectName: "ob-choose-place-failed"
            kind: "filled"
            text: L10n.t("choosePlace")

            onClicked: page.choosePlace()
        }
    }
}
