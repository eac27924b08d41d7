import QtQuick
import Tavrel

// "/stories": seven short stories from Islamic history.
ScreenBase {
    title: L10n.t("narrativesWisdom")

    WisdomStoriesList {
        objectName: "stories-list"
        anchors.fill: parent
    }
}
