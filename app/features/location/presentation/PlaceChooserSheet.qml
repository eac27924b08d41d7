pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Sets the place of the prayer times without a location service: a search over the shipped list
// of places as the user types, or latitude and longitude typed in. Choosing saves the place the
// way a detection does and closes the sheet; `result` is then { message, country }. With
// `offerDetection` the sheet starts with "Use my location", which closes it with the result
// "detect" for the opener to run detection.
// Open with Sheets.open(item, "qrc:/Tavrel/features/location/presentation/PlaceChooserSheet.qml").
BottomSheet {
    id: sheet

    property bool offerDetection: false
    // The text key of the coordinates' fault, shown after "Use these coordinates" was clicked.
    property string coordsError: ""

    function finish(message: string) {
        RootMessenger.show(message, 3000);
        sheet.close();
    }

    function useCoordinates() {
        sheet.coordsError = search.coordinatesError(latField.text, lngField.text);
        if (sheet.coordsError !== "")
            return;
        search.useCoordinates(latField.text, lngField.text).then(message => sheet.finish(message), error => RootMessenger.show(L10n.t("placeNotSaved"), 4000));
    }

    columnSpacing: Theme.space3
    marginBottom: 24
    marginLeft: 20
    marginRight: 20
    maxExtent: 0.95
    minExtent: 0.5
    openingExtent: 0.85

    onOpened: searchField.field.forceActiveFocus()

    PlaceSearchModel {
        id: search

        query: searchField.text

        onPlaceSaved: (label, country) => sheet.result = {
                "message": "✓ " + label,
                "country": country
            }
    }

    Text {
        color: Theme.text
        font: Theme.sheetTitle.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("choosePlace")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.Heading
    }

    AppButton {
        objectName: "place-detect"
        // A column places its items from the left: the anchor keeps the button at the start.
        anchors.left: parent.left
        iconName: "my_location"
        kind: "outlined"
        text: L10n.t("useMyLocation")
        visible: sheet.offerDetection

        onClicked: {
            sheet.result = "detect";
            sheet.close();
        }
    }

    PremiumSearchField {
        id: searchField

        objectName: "place-search"
        hint: L10n.t("placeSearchHint")
        width: parent.width
    }

    Text {
        objectName: "place-search-status"
        color: Theme.muted
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignLeft
        text: {
            switch (search.status) {
            case "loading":
                return L10n.t("placeSearchLoading");
            case "failed":
                return L10n.t("placeSearchFailed");
            case "none":
                return L10n.t("placeSearchNone");
            case "prompt":
                return L10n.t("placeSearchPrompt");
            }
            return "";
        }
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.StaticText
    }

    Column {
        width: parent.width

        Repeater {
            model: search.places

            delegate: AbstractButton {
                id: row

                required property int index
                required property int key
                required property string name
                required property string country
                required property string coords

                objectName: "place-row-" + index
                activeFocusOnTab: true
                height: Math.max(52, texts.implicitHeight + 16)
                hoverEnabled: true
                width: parent ? parent.width : 300

                Accessible.name: name + ", " + country
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: search.choose(key).then(message => sheet.finish(message), error => RootMessenger.show(L10n.t("placeNotSaved"), 4000))

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: row.visualFocus ? 2 : 0
                    color: row.hovered ? Theme.splash : "transparent"
                    radius: Theme.radiusControl
                }
                // qmllint disable deferred-property-id
                contentItem: Item {
                    Column {
                        id: texts

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.space2
                        anchors.right: coordsText.left
                        anchors.rightMargin: Theme.space3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spaceHalf

                        Text {
                            color: Theme.text
                            elide: Text.ElideRight
                            font: Theme.optionLabel.font
                            horizontalAlignment: Text.AlignLeft
                            text: row.name
                            textFormat: Text.PlainText
                            width: parent.width
                        }

                        Text {
                            color: Theme.muted
                            elide: Text.ElideRight
                            font: Theme.bodySmall.font
                            horizontalAlignment: Text.AlignLeft
                            text: row.country
                            textFormat: Text.PlainText
                            width: parent.width
                        }
                    }

                    Text {
                        id: coordsText

                        anchors.right: parent.right
                        anchors.rightMargin: Theme.space2
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.muted
                        font: Theme.bodySmall.font
                        text: row.coords
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }

    Rectangle {
        color: Theme.border
        height: 1
        width: parent.width
    }

    Text {
        color: Theme.text
        font: Theme.optionLabel.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("placeByCoordinates")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.Heading
    }

    Row {
        spacing: Theme.space3
        width: parent.width

        CoordField {
            id: latField

            objectName: "place-lat"
            label: L10n.t("latitude")
            width: (parent.width - parent.spacing) / 2
        }

        CoordField {
            id: lngField

            objectName: "place-lng"
            label: L10n.t("longitude")
            width: (parent.width - parent.spacing) / 2
        }
    }

    Text {
        objectName: "place-coords-message"
        color: sheet.coordsError !== "" ? Theme.errorText : Theme.muted
        font: Theme.bodySmall.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.t(sheet.coordsError !== "" ? sheet.coordsError : "coordsHint")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: sheet.coordsError !== "" ? Accessible.AlertMessage : Accessible.StaticText
    }

    AppButton {
        objectName: "place-use-coords"
        anchors.left: parent.left
        kind: "filled"
        text: L10n.t("useCoordinates")

        onClicked: sheet.useCoordinates()
    }

    component CoordField: Column {
        id: coord

        property string label
        property alias text: input.text

        spacing: Theme.space1

        Text {
            color: Theme.text
            font: Theme.bodySmall.font
            horizontalAlignment: Text.AlignLeft
            text: coord.label
            textFormat: Text.PlainText
            width: parent.width
        }

        TextField {
            id: input

            Accessible.name: coord.label
            color: Theme.text
            font: Theme.fieldText.font
            horizontalAlignment: TextInput.AlignLeft
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            // Numbers are typed left to right in every language.
            LayoutMirroring.enabled: false
            selectByMouse: true
            width: parent.width

            onAccepted: sheet.useCoordinates()
            onTextEdited: sheet.coordsError = ""

            background: FieldFrame {
                focused: input.activeFocus
            }
        }
    }
}
