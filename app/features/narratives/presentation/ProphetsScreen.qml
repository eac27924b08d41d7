import QtQuick
import Tavrel

// "/prophets": the 25 prophets named in the Qur'an; a row opens the prophet's page.
ScreenBase {
    title: L10n.t("prophets")

    ProphetsList {
        objectName: "prophets-list"
        anchors.fill: parent
    }
}
