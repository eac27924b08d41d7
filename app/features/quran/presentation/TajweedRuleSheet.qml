import QtQuick
import Tavrel

// What one tajweed rule is: a dot in its colour and its name, its class as a section label, the
// explanation, and its name fully vowelled in Arabic when it has one. A class without an entry
// shows itself as the name and "Unknown tajweed rule: <class>.". Nothing on it reacts to taps.
BottomSheet {
    id: sheet

    property string ruleClass
    property bool dark: Theme.dark
    readonly property var texts: TajweedRules.sheetTexts(ruleClass, L10n.language)

    marginBottom: 22
    marginLeft: 22
    marginRight: 22
    marginTop: 4

    Row {
        spacing: Theme.space2
        width: parent.width

        Rectangle {
            objectName: "ruleDot"
            anchors.verticalCenter: parent.verticalCenter
            color: TajweedRules.colorFor(sheet.ruleClass, sheet.dark)
            height: Theme.iconSizeSmall
            radius: height / 2
            width: Theme.iconSizeSmall
        }

        Text {
            objectName: "ruleName"
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font.family: Theme.scriptFont(Theme.titleMedium, text).family
            font.pixelSize: Theme.titleLarge.font.pixelSize
            font.weight: 600
            horizontalAlignment: Text.AlignLeft
            text: sheet.texts.name
            textFormat: Text.PlainText
            width: parent.width - 28
            wrapMode: Text.Wrap
        }
    }

    Item {
        height: Theme.space1
        width: 1
    }

    Kicker {
        objectName: "ruleKicker"
        text: sheet.texts.kicker
        width: parent.width
    }

    Item {
        height: Theme.space3
        width: 1
    }

    Text {
        objectName: "ruleDescription"
        color: Theme.muted
        font: Theme.scriptFont(Theme.bodyMedium, text)
        horizontalAlignment: Text.AlignLeft
        lineHeight: Theme.bodyMedium.lineHeight
        text: sheet.texts.description
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Item {
        height: Theme.space4
        visible: sheet.texts.arabic !== ""
        width: 1
    }

    Text {
        objectName: "ruleArabic"
        color: Theme.text
        font: ArabicStyles.familyFont("Amiri", Theme.headlineMedium.font.pixelSize)
        horizontalAlignment: Text.AlignRight
        lineHeight: 1.3 * Theme.headlineMedium.font.pixelSize
        lineHeightMode: Text.FixedHeight
        text: sheet.texts.arabic
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        wrapMode: Text.Wrap

        LayoutMirroring.enabled: false
    }
}
