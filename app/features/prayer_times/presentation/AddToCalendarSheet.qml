import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// Prayer times in a calendar program: subscribe the desktop's calendar, Google Calendar or Outlook
// to the feed, copy the feed's address, or save the next 12 months as a file made here.
BottomSheet {
    id: sheet

    columnSpacing: Theme.space3
    marginBottom: Theme.space6
    marginLeft: Theme.space6
    marginRight: Theme.space6
    maxExtent: 0.92
    openingExtent: 0.92
    parent: T.Overlay.overlay

    AddToCalendarModel {
        id: vm
    }

    Text {
        objectName: "cal-no-place"
        color: Theme.text
        font: Theme.bodyMedium.font
        text: L10n.t("setLocationPrompt")
        textFormat: Text.PlainText
        topPadding: Theme.space3
        visible: !vm.hasPlace
        width: parent.width
        wrapMode: Text.Wrap
    }

    Text {
        color: Theme.text
        font: Theme.sheetTitle.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("calTitle")
        textFormat: Text.PlainText
        visible: vm.hasPlace
        width: parent.width
        wrapMode: Text.Wrap

        Accessible.role: Accessible.Heading
    }

    Text {
        color: Theme.secondaryText
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignLeft
        lineHeight: 1.5
        text: L10n.t("calBody")
        textFormat: Text.PlainText
        visible: vm.hasPlace
        width: parent.width
        wrapMode: Text.Wrap
    }

    SheetButton {
        objectName: "cal-apple"
        iconName: "calendar_month"
        text: "Apple Calendar"
        visible: vm.hasPlace
        onClicked: vm.openApple()
    }

    SheetButton {
        objectName: "cal-google"
        iconName: "calendar_month"
        text: "Google Calendar"
        visible: vm.hasPlace
        onClicked: vm.openGoogle()
    }

    SheetButton {
        objectName: "cal-outlook"
        iconName: "calendar_month"
        text: "Outlook"
        visible: vm.hasPlace
        onClicked: vm.openOutlook()
    }

    SheetButton {
        objectName: "cal-copy"
        iconName: "link"
        text: L10n.t("calCopy")
        visible: vm.hasPlace
        onClicked: {
            messages.duration = 2000;
            messages.show(vm.copyLink());
        }
    }

    SheetButton {
        objectName: "cal-file"
        bordered: false
        iconName: "download"
        text: L10n.t("calFile") + " · " + L10n.t("calFileSub")
        visible: vm.hasPlace
        onClicked: {
            messages.duration = 4000;
            messages.show(vm.saveFile());
        }
    }

    Item {
        height: messages.visible ? messages.height + 24 : 0
        width: parent.width

        MessageBar {
            id: messages

            anchors.bottomMargin: 0
        }
    }

    component SheetButton: AbstractButton {
        id: button

        property string iconName
        property bool bordered: true

        activeFocusOnTab: true
        height: Math.max(46, label.implicitHeight + 16)
        hoverEnabled: true
        width: parent ? parent.width : 300

        Accessible.name: text
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()

        background: Rectangle {
            border.color: button.visualFocus ? Theme.focusRing : button.bordered ? Theme.outline : "transparent"
            border.width: button.visualFocus ? 2 : 1
            color: button.hovered ? Theme.splash : "transparent"
            radius: Theme.cardRadius
        }
        // qmllint disable deferred-property-id
        contentItem: Item {
            Icon {
                id: icon

                anchors.left: parent.left
                anchors.leftMargin: Theme.space4
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                name: button.iconName
                size: 18
            }

            Text {
                id: label

                anchors.left: icon.right
                anchors.leftMargin: Theme.space3
                anchors.right: parent.right
                anchors.rightMargin: Theme.space4
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font: Theme.buttonLabel.font
                horizontalAlignment: Text.AlignLeft
                text: button.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
        }
    }
}
