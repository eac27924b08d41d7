pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// One ayah on the presentation's stage: the Arabic as large as the stage allows (shrunk to fit,
// never grown), the translation below it, and the foot row with the reference, the key help
// (from 600 px on) and the position in the surah.
Item {
    id: stage

    property string arabic
    property color arabicColor
    property string fontFamily
    property string help
    property color helpColor
    property color mutedColor
    property string progress
    property string reference
    property bool showTranslation: true
    property real sizeFactor: 1.0
    property string translation
    property color translationColor
    // Arabic and translation pairs of the ayahs a move would show, laid out ahead.
    property var upcoming: []

    PresentStageGeometry {
        id: geo

        anchors.fill: parent
        arabic: stage.arabic
        arabicFamily: stage.fontFamily
        showTranslation: stage.showTranslation
        sizeFactor: stage.sizeFactor
        translation: stage.translation
        translationFamily: Theme.bodyLarge.font.family
        upcoming: stage.upcoming
    }

    // One block per ayah laid out: the shown one and those a move would show next.
    Repeater {
        model: geo.blocks

        delegate: Column {
            id: block

            required property PresentStageBlock modelData
            readonly property real room: foot.y - geo.insetY

            anchors.horizontalCenter: parent.horizontalCenter
            visible: block.modelData.shown
            y: geo.insetY + Math.max(0, (room - height) / 2)

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                color: stage.arabicColor
                font: block.modelData.arabicFont
                horizontalAlignment: Text.AlignHCenter
                lineHeight: block.modelData.arabicLineAdvance
                lineHeightMode: Text.FixedHeight
                objectName: block.modelData.shown ? "present-arabic" : ""
                text: block.modelData.arabic
                textFormat: Text.PlainText
                width: block.modelData.arabicWidth
                wrapMode: Text.Wrap

                LayoutMirroring.enabled: false
            }
            Item {
                height: block.modelData.gap
                visible: block.modelData.translationShown
                width: 1
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                color: stage.translationColor
                font: block.modelData.translationFont
                horizontalAlignment: Text.AlignHCenter
                lineHeight: block.modelData.translationLineAdvance
                lineHeightMode: Text.FixedHeight
                objectName: block.modelData.shown ? "present-translation-text" : ""
                text: block.modelData.translation
                textFormat: Text.PlainText
                visible: block.modelData.translationShown
                width: block.modelData.translationWidth
                wrapMode: Text.Wrap
            }
        }
    }

    Item {
        id: foot

        anchors.bottom: parent.bottom
        anchors.bottomMargin: geo.insetY
        anchors.left: parent.left
        anchors.leftMargin: geo.insetX
        anchors.right: parent.right
        anchors.rightMargin: geo.insetX
        height: Math.max(ref.implicitHeight, count.implicitHeight)

        Text {
            id: ref

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            color: stage.mutedColor
            elide: Text.ElideRight
            // The monospace face draws Arabic poorly: an Arabic reference takes the Arabic label face.
            font: /[\u0600-\u06FF]/.test(stage.reference) ? Theme.scriptFont(Theme.bodyMedium, stage.reference) : Theme.monoFont(16)
            horizontalAlignment: Text.AlignLeft
            maximumLineCount: 1
            objectName: "present-ref"
            text: stage.reference
            textFormat: Text.PlainText
            // Narrow: the reference fills the middle, 12 px before the position.
            width: geo.helpShown ? Math.min(implicitWidth, parent.width * 0.3) : parent.width - count.width - 12
        }
        Text {
            anchors.left: ref.right
            anchors.leftMargin: Theme.space3
            anchors.right: count.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            color: stage.helpColor
            elide: Text.ElideRight
            font: Theme.bodySmall.font
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            text: stage.help
            textFormat: Text.PlainText
            visible: geo.helpShown
        }
        Text {
            id: count

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: stage.mutedColor
            font: Theme.monoFont(16)
            text: Bidi.isolate(stage.progress)
            textFormat: Text.PlainText
        }
    }
}
