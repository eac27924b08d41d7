import QtQuick
import Tavrel

// "/seerah": the life of the Prophet ﷺ in 14 chapters; a card opens its chapter.
ScreenBase {
    title: L10n.t("seerahFullTitle")

    SeerahList {
        objectName: "seerah-list"
        anchors.fill: parent
    }
}
