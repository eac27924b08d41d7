pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The mushaf as a right-to-left book whose leaves turn in 3D: one page at a time or two-page
// spreads. Dragging from left to right, the left arrow and Page Down turn forward; the right
// arrow and Page Up turn back; the wheel turns nothing. Each page is a MushafPageView, built once
// while it stays near the leaf at rest.
FocusScope {
    id: view

    property alias spread: book.spread
    property alias gutter: book.gutter
    // The hinge's left edge in this view, or -1 to centre the spread.
    property alias hingeLeft: book.hingeLeft
    property alias initialPage: book.initialPage
    property alias controller: book.controller
    property alias reduceMotion: book.reduceMotion
    // What the pages are given: the smallest text size, and the book stand's memorisation.
    property real minFontSize: 14
    property bool hideText: false
    property var revealed: []
    // The spoken name of a page.
    property var pageLabel: n => L10n.t("a11yPageN").replace("{n}", L10n.number(n))
    readonly property alias model: book

    signal pageChanged(int page)
    // A concealed ayah was tapped.
    signal reveal(string verseKey)

    function labelOf(pages) {
        return pages.map(p => view.pageLabel(p)).join(", ");
    }

    // The book's geometry is its own: right to left whatever the interface's direction.
    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: false
    focus: true

    Component.onCompleted: pagesFocus.forceActiveFocus()

    // The book as one element for the keyboard and screen readers.
    FocusScope {
        id: pagesFocus

        // The book held mid-turn, as a drag would hold it (screenshots of a turn).
        function hold(position) {
            book.hold(position);
        }

        activeFocusOnTab: true
        anchors.fill: parent
        focus: true
        objectName: "mushaf-pages"

        Accessible.name: view.labelOf(book.visiblePages)
        Accessible.role: Accessible.Slider
        Accessible.onDecreaseAction: book.previous()
        Accessible.onIncreaseAction: book.next()
        Keys.onPressed: event => event.accepted = book.key(event.key)
    }

    PageFlipModel {
        id: book

        viewHeight: view.height
        viewWidth: view.width

        onPageChanged: page => view.pageChanged(page)
    }

    Repeater {
        model: book.pages

        delegate: Item {
            id: slot

            required property int page
            readonly property var place: book.slots[String(page)]
            readonly property real turn: place ? place.turn : 0

            // A page kept built but not placed keeps a page's size, so it is not laid out and
            // painted again when it shows.
            height: place ? place.height : view.height
            objectName: "slot-" + page
            // Edge-on and unplaced pages keep their state but are not drawn.
            visible: place !== undefined && !place.hidden
            width: place ? place.width : (book.spread ? Math.max(0, view.width - book.gutter) / 2 : view.width)
            x: place ? place.x : 0
            y: place ? place.y : 0
            z: place ? place.z : -1

            // Turned about the spine in perspective.
            transform: Rotation {
                angle: slot.place ? slot.place.degrees : 0
                axis.x: 0
                axis.y: 1
                axis.z: 0
                origin.x: slot.place && slot.place.pivot === "left" ? 0 : slot.place && slot.place.pivot === "right" ? slot.width : slot.width / 2
                origin.y: slot.height / 2
            }

            MushafPageView {
                anchors.fill: parent
                hideText: view.hideText
                minFontSize: view.minFontSize
                objectName: "mushaf-page-" + slot.page
                page: slot.page
                revealed: view.revealed

                onReveal: key => view.reveal(key)
            }
            // The binding's shadow along the spine.
            Rectangle {
                height: parent.height
                visible: slot.place !== undefined && (slot.place.spineLeft || slot.place.spineRight)
                width: parent.width * 0.07
                x: slot.place && slot.place.spineLeft ? 0 : parent.width - width

                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        color: slot.place && slot.place.spineLeft ? book.spineShadow : "transparent"
                        position: 0
                    }
                    GradientStop {
                        color: slot.place && slot.place.spineLeft ? "transparent" : book.spineShadow
                        position: 1
                    }
                }
            }
            // The page darkens as it turns away, most at its free edge.
            Rectangle {
                anchors.fill: parent
                opacity: slot.turn
                visible: slot.turn > 0

                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        color: slot.place && slot.place.pivot === "left" ? book.turnShadeNear : book.turnShadeFar
                        position: 0
                    }
                    GradientStop {
                        color: slot.place && slot.place.pivot === "left" ? book.turnShadeFar : book.turnShadeNear
                        position: 1
                    }
                }
            }
            // The shadow the turning leaf casts on the page below.
            Rectangle {
                height: parent.height
                opacity: slot.place ? slot.place.shade : 0
                visible: opacity > 0
                width: parent.width * 0.35
                x: slot.place && slot.place.shadeFromLeft ? 0 : parent.width - width

                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        color: slot.place && slot.place.shadeFromLeft ? book.castShadow : "transparent"
                        position: 0
                    }
                    GradientStop {
                        color: slot.place && slot.place.shadeFromLeft ? "transparent" : book.castShadow
                        position: 1
                    }
                }
            }
        }
    }
    // Horizontal drags anywhere on the book turn it; taps still reach the pages.
    DragHandler {
        id: drag

        property real lastX: 0

        target: null
        xAxis.enabled: true
        yAxis.enabled: false

        onActiveChanged: {
            if (active) {
                lastX = 0;
                book.dragStart();
            } else {
                book.dragEnd(centroid.velocity.x);
            }
        }
        onTranslationChanged: {
            book.dragUpdate(translation.x - lastX);
            lastX = translation.x;
        }
    }
}
