pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The 114 surahs in order, the current one marked; a tap answers its number through `result`.
BottomSheet {
    id: sheet

    property int current: 1

    marginBottom: 8
    marginLeft: 8
    marginRight: 8
    maxExtent: 0.95
    minExtent: 0.4
    openingExtent: 0.7

    SettingsScreenModel {
        id: surahs
    }

    ListView {
        id: list

        objectName: "surah-picker-list"
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        height: Math.max(200, sheet.windowHeight * sheet.extent - sheet.handleHeight - sheet.marginBottom)
        model: surahs.surahRows()
        reuseItems: true
        width: parent.width

        Component.onCompleted: positionViewAtIndex(Math.max(0, Math.min(113, sheet.current - 1)), ListView.Center)

        ScrollBar.vertical: ScrollBar {
        }

        delegate: AbstractButton {
            id: line

            required property var modelData
            readonly property int number: modelData.number
            readonly property string name: modelData.name
            readonly property string arabicName: modelData.arabicName
            readonly property bool selected: number === sheet.current

            objectName: "surah-" + number
            height: Theme.controlHeightLarge
            hoverEnabled: true
            width: ListView.view.width

            Accessible.name: number + ". " + name
            Accessible.role: Accessible.Button
            Accessible.selected: selected
            onClicked: {
                sheet.result = number;
                sheet.close();
            }

            background: Rectangle {
                color: line.selected ? Theme.highlight : (line.hovered ? Theme.splash : "transparent")
                radius: Theme.radiusControl
            }
            // qmllint disable deferred-property-id
            contentItem: Item {
                Text {
                    id: numberText

                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    font: Theme.monoFont(12)
                    horizontalAlignment: Text.AlignHCenter
                    text: line.number
                    textFormat: Text.PlainText
                    width: Theme.controlHeight
                }

                Text {
                    anchors.left: numberText.right
                    anchors.leftMargin: Theme.space2
                    anchors.right: arabic.left
                    anchors.rightMargin: Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.text
                    elide: Text.ElideRight
                    font: Theme.bodyLarge.font
                    horizontalAlignment: Text.AlignLeft
                    text: line.name
                    textFormat: Text.PlainText
                }

                Text {
                    id: arabic

                    anchors.right: parent.right
                    anchors.rightMargin: Theme.space3
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.text
                    font: ArabicStyles.familyFont("Amiri Quran", 18)
                    text: line.arabicName
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
