pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// One mushaf page as the book shows it: the painted page, its ayahs and tajweed runs as elements
// for screen readers, and taps. A tap on an ayah opens its actions; on a concealed ayah (the book
// stand's memorisation) it asks to reveal it instead. A page taller than its sheet at the smallest
// size scrolls with the wheel or a vertical drag.
Item {
    id: view

    property int page: 1
    property real minFontSize: 14
    property bool hideText: false
    property var revealed: []

    signal reveal(string verseKey)

    MushafPage {
        id: sheet

        anchors.fill: parent
        dark: Theme.dark
        hideText: view.hideText
        minFontSize: view.minFontSize
        page: view.page
        revealed: view.revealed
        surfaceColor: Theme.surface
        textColor: Theme.text
    }
    Item {
        anchors.fill: parent
        clip: true

        Repeater {
            model: sheet.elements

            delegate: Item {
                required property var modelData
                readonly property bool ayah: modelData.key.startsWith("ayah-")

                height: modelData.height
                objectName: modelData.key
                width: modelData.width
                x: modelData.x
                y: modelData.y - sheet.scroll

                Accessible.name: modelData.label
                Accessible.role: ayah ? Accessible.Button : Accessible.StaticText
                Accessible.onPressAction: {
                    if (ayah)
                        view.open(modelData.key.substring(5));
                }
            }
        }
    }
    Item {
        height: sheet.footerRect.height
        objectName: "mushaf-page-number-" + view.page
        visible: sheet.ready
        width: sheet.footerRect.width
        x: sheet.footerRect.x
        y: sheet.footerRect.y

        Accessible.ignored: true
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
        enabled: sheet.ready
    }
    TapHandler {
        onTapped: point => {
            const hit = sheet.hit(point.position.x, point.position.y);
            if (hit.key !== undefined)
                view.open(hit.key);
        }
    }
    WheelHandler {
        enabled: sheet.overflows
        orientation: Qt.Vertical

        onWheel: event => sheet.scroll -= event.angleDelta.y / 2
    }
    DragHandler {
        property real lastY: 0

        enabled: sheet.overflows
        target: null
        xAxis.enabled: false

        onActiveChanged: lastY = 0
        onTranslationChanged: {
            sheet.scroll -= translation.y - lastY;
            lastY = translation.y;
        }
    }

    function open(verseKey) {
        const parts = verseKey.split(":");
        const concealed = view.hideText && view.revealed.indexOf(verseKey) < 0;
        if (concealed)
            view.reveal(verseKey);
        else
            QuranSheets.showAyahActionsSheet(view, Number(parts[0]), Number(parts[1]));
    }
}
