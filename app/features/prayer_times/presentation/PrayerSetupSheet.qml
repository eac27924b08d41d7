import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// How the times are worked out: the place, the calculation method, the Asr rule and Imsak in one
// sheet. Each row opens its chooser above the sheet; the rows show the stored values at all times.
// Open with showPrayerSetupSheet().
BottomSheet {
    id: sheet

    columnSpacing: Theme.space3
    marginBottom: Theme.space6
    marginLeft: Theme.space6
    marginRight: Theme.space6
    maxExtent: 0.6
    openingExtent: 0.6
    parent: T.Overlay.overlay

    // The screen the sheet was opened from (the place row acts there).
    property Item context: null

    function showPrayerSetupSheet(from: Item) {
        context = from;
        open();
    }

    PrayerPickers {
        id: pickers
    }

    LocationActions {
        id: locationActions

        view: sheet.context
    }

    Text {
        color: Theme.text
        font: Theme.sheetTitle.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("prayerTimeSettings")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.Heading
    }

    SetupRow {
        objectName: "prayer-setup-location"
        iconName: "my_location"
        subtitle: AppSettings.locationLabel ? AppSettings.locationLabel : L10n.t("useMyLocation")
        title: L10n.t("location")
        // The chooser opens above the sheet; detection runs for the screen that opened the sheet.
        onClicked: locationActions.choose()
    }

    SetupRow {
        objectName: "prayer-setup-calc"
        iconName: "tune"
        subtitle: PrayerChoices.calcMethodText
        title: L10n.t("calcMethod")
        onClicked: pickers.pickCalcMethod(sheet.contentItem)
    }

    SetupRow {
        objectName: "prayer-setup-asr"
        iconName: "wb_sunny"
        subtitle: PrayerChoices.asrMethodText
        title: L10n.t("asrMethod")
        onClicked: pickers.pickAsrMethod(sheet.contentItem)
    }

    SetupRow {
        objectName: "prayer-setup-imsak"
        iconName: "nights_stay"
        subtitle: PrayerChoices.imsakOffsetText
        title: L10n.t("imsakOffset")
        onClicked: pickers.pickImsakOffset(sheet.contentItem)
    }

    component SetupRow: AbstractButton {
        id: row

        property string iconName
        property string title
        property string subtitle

        activeFocusOnTab: true
        height: Math.max(60, texts.implicitHeight + 20)
        hoverEnabled: true
        width: parent ? parent.width : 300

        Accessible.name: title + ", " + subtitle
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: row.visualFocus ? 2 : 0
            color: row.hovered ? Theme.splash : "transparent"
            radius: Theme.cardRadius
        }
        // qmllint disable deferred-property-id
        contentItem: Item {
            Icon {
                id: leading

                anchors.left: parent.left
                anchors.leftMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: row.iconName
            }

            Column {
                id: texts

                anchors.left: leading.right
                anchors.leftMargin: Theme.space4
                anchors.right: chevron.left
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceHalf

                Text {
                    color: Theme.text
                    font: Theme.optionLabel.font
                    horizontalAlignment: Text.AlignLeft
                    text: row.title
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                Text {
                    color: Theme.secondaryText
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    text: row.subtitle
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            Icon {
                id: chevron

                anchors.right: parent.right
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: "chevron_right"
            }
        }
    }
}
