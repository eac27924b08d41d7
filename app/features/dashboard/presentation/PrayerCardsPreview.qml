import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The home prayer cards on one page, for tests and screenshots until the home dashboard places
// them: tools/screenshot --page qrc:/Tavrel/features/dashboard/presentation/PrayerCardsPreview.qml
Rectangle {
    id: page

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: AppFrame.rtl
    color: Theme.canvas

    Flickable {
        anchors.fill: parent
        contentHeight: cards.implicitHeight + 48
        contentWidth: width

        Column {
            id: cards

            spacing: 14
            width: Math.min(page.width - 40, Theme.readableWidth)
            x: (page.width - width) / 2
            y: 24

            NextPrayerCard {
                objectName: "nextPrayerCard"
                width: parent.width
            }

            PrayerStatusStrip {
                objectName: "statusStrip"
                width: parent.width
            }

            StreakBadge {
                objectName: "streakBadge"
            }

            MissedPrayerPrompt {
                objectName: "missedPrompt"
                width: parent.width
            }
        }
    }
}
