import QtQuick
import QtQuick.Templates as T
import Tavrel

// What a Location row does, for the screens that have one: `choose()` opens the place chooser
// (search, coordinates, or "Use my location", which runs detection with its messages at the bottom
// of the window; a failed detection offers the chooser again). Put one inside the screen, with the
// screen as `view`.
Item {
    id: actions

    // The screen the row belongs to: detection saves nothing when it closes meanwhile.
    property Item view: parent

    function choose() {
        Sheets.open(actions, "qrc:/Tavrel/features/location/presentation/PlaceChooserSheet.qml", {
                "offerDetection": true
            }).then(result => {
                if (result === "detect")
                    actions.detect();
            });
    }

    function detect() {
        const bar = detectionBar.createObject(T.Overlay.overlay, {
                "view": actions.view,
                "offerChoice": true
            }) as LocationDetectionBar;
        bar.chooseRequested.connect(actions.choose);
        bar.start();
    }

    height: 0
    visible: false
    width: 0

    Component {
        id: detectionBar

        LocationDetectionBar {
        }
    }
}
