import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The tasbih standing half-folded: above the hinge the chips, the phrase and the ring with the
// count; below it one large pad that counts a tap.
Rectangle {
    id: tabletop

    property TasbihModel tasbih
    property string targetLine

    objectName: "tasbih-tabletop"
    color: Theme.canvas

    TabletopHalves {
        id: halves

        anchors.fill: parent

        upper: [
            Item {
                id: upperPane

                readonly property real unit: Math.max(28, Math.min(120, 0.42 * (height - topRow.height)))
                // The phrase and the count follow the pane's unit.
                readonly property real phrasePx: 0.55 * unit
                readonly property real countPx: 0.62 * unit

                anchors.fill: parent

                Row {
                    id: topRow

                    spacing: Theme.space2
                    width: parent.width - 2 * Theme.space3
                    x: Theme.space3
                    y: Theme.space2

                    HeaderIconButton {
                        iconName: "arrow_back"
                        label: L10n.t("back")

                        onClicked: AppRouter.back()
                    }
                    TasbihChips {
                        tasbih: tabletop.tasbih
                        width: topRow.width - 3 * Theme.iconButtonSize - 3 * Theme.space2
                    }
                    HeaderIconButton {
                        iconName: "refresh"
                        label: L10n.t("dhikrResetTooltip")

                        onClicked: tabletop.tasbih.reset()
                    }
                    TabletopCloseButton {
                        onClicked: FoldScope.dismissTabletop("/tasbih")
                    }
                }
                Column {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.space4
                    anchors.right: tabletopRing.left
                    anchors.rightMargin: Theme.space3
                    anchors.top: topRow.bottom
                    anchors.topMargin: Theme.space2
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.space2
                    spacing: Theme.space1

                    Text {
                        color: Theme.text
                        font: ArabicStyles.textFont("uthmani", upperPane.phrasePx)
                        fontSizeMode: Text.Fit
                        height: parent.height - nameLine.height - targetText.height - 2 * parent.spacing
                        horizontalAlignment: Text.AlignRight
                        lineHeight: 1.9
                        minimumPixelSize: 12
                        text: tabletop.tasbih.arabic
                        textFormat: Text.PlainText
                        width: parent.width

                        LayoutMirroring.enabled: false
                    }
                    Text {
                        id: nameLine

                        color: Theme.muted
                        font: Theme.bodyMedium.font
                        horizontalAlignment: Text.AlignLeft
                        text: tabletop.tasbih.name
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                    Text {
                        id: targetText

                        color: Theme.muted
                        font: Theme.monoFont(Theme.labelSmall.font.pixelSize)
                        horizontalAlignment: Text.AlignLeft
                        text: tabletop.targetLine
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                }
                Item {
                    id: tabletopRing

                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.space2
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.space4
                    height: 1.5 * upperPane.unit
                    width: height

                    TasbihRing {
                        anchors.fill: parent
                        progress: tabletop.tasbih.progress
                    }
                    Text {
                        objectName: "tasbih-tabletop-count"
                        anchors.centerIn: parent
                        color: Theme.text
                        font.family: Theme.titleLarge.font.family
                        font.pixelSize: upperPane.countPx
                        text: L10n.number(tabletop.tasbih.count)
                        textFormat: Text.PlainText
                    }
                }
            }
        ]
        lower: [
            AbstractButton {
                objectName: "tasbih-tabletop-pad"
                anchors.fill: parent
                anchors.margins: Theme.space4

                Accessible.name: tabletop.tasbih.counterLabel
                Accessible.role: Accessible.Button
                onClicked: tabletop.tasbih.tap()

                background: Rectangle {
                    color: Theme.accentFill
                    radius: Theme.radiusLarge
                }
                contentItem: Column {
                    spacing: Theme.space2
                    topPadding: (height - implicitHeight) / 2

                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: Theme.primary
                        name: "touch_app"
                        size: Theme.iconSizeMedium
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: Theme.primary
                        font: Theme.titleMedium.font
                        text: L10n.t("tasbihTapHere")
                        textFormat: Text.PlainText
                    }
                }
            }
        ]
    }
}
