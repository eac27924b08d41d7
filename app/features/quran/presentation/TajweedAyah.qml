import QtQuick
import Tavrel

// The Arabic text of an ayah card: plain by the reading settings, or in tajweed colours once the
// surah's markup has arrived (`markup` is empty with tajweed off, while it loads and after a
// failure, and then the plain text shows).
// (Not a bound file: Qt 6.4 refuses a Loader's bound component inside a list delegate, so the
// two components reach `root` unqualified.)
Item {
    id: root

    property string arabic
    property string markup
    property bool paper: false
    property color ink: Theme.text

    implicitHeight: loader.implicitHeight

    Loader {
        id: loader

        sourceComponent: root.markup !== "" ? tajweed : plain
        width: root.width
    }

    Component {
        id: plain

        ArabicText {
            color: root.ink  // qmllint disable unqualified
            text: root.arabic  // qmllint disable unqualified
        }
    }

    Component {
        id: tajweed

        TajweedText {
            markup: root.markup  // qmllint disable unqualified
            paper: root.paper  // qmllint disable unqualified
        }
    }
}
