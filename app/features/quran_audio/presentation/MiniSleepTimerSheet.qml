pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The sleep timer sheet: 15 to 60 minutes, the end of the surah, or off. Only "end of surah" and
// "off" carry a check mark; every choice closes the sheet at once.
BottomSheet {
    id: sheet

    marginTop: 0
    openingExtent: 0.7

    AudioMiniPlayerModel {
        id: vm
    }

    component Choice: ItemDelegate {
        id: choice

        property bool marked: false

        Accessible.checkable: true
        Accessible.checked: marked
        height: Theme.controlHeightLarge
        width: parent ? parent.width : 0

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: choice.visualFocus ? 2 : 0
            color: choice.hovered ? Theme.splash : "transparent"
            radius: Theme.radiusControl
        }
        contentItem: Row {
            spacing: Theme.space3

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: "check"
                opacity: choice.marked ? 1 : 0
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font: Theme.bodyLarge.font
                text: choice.text
                textFormat: Text.PlainText
            }
        }
    }

    Text {
        color: Theme.text
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("sleepTimer")
        width: parent.width
        wrapMode: Text.Wrap
    }

    Text {
        bottomPadding: Theme.space2
        color: Theme.muted
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("sleepTimerHint")
        width: parent.width
        wrapMode: Text.Wrap
    }

    Repeater {
        model: [15, 30, 45, 60]

        Choice {
            required property int modelData

            objectName: "sleep-" + modelData
            text: L10n.t("sleepTimerMinutes").replace("{n}", Bidi.isolate(L10n.number(modelData)))

            onClicked: {
                vm.setSleepMinutes(modelData);
                sheet.close();
            }
        }
    }

    Choice {
        objectName: "sleep-surah"
        marked: vm.checkedSleepRow === "sleep-surah"
        text: L10n.t("sleepTimerEndOfSurah")

        onClicked: {
            vm.setSleepEndOfSurah();
            sheet.close();
        }
    }

    Choice {
        objectName: "sleep-off"
        marked: vm.checkedSleepRow === "sleep-off"
        text: L10n.t("sleepTimerOff")

        onClicked: {
            vm.setSleepOff();
            sheet.close();
        }
    }
}
