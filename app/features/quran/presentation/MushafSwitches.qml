import QtQuick
import Tavrel

// The mushaf's two switches under the reading options: tajweed colours and paper, named as nouns.
Column {
    id: switches

    topPadding: Theme.space2
    width: parent ? parent.width : 0

    SwitchRow {
        objectName: "mushaf-tajweed"
        checked: AppSettings.quranTajweedEnabled
        text: QuranSheets.withoutEnablePrefix(L10n.t("tajweedOn"))

        onToggled: on => AppSettings.quranTajweedEnabled = on
    }
    SwitchRow {
        objectName: "mushaf-paper"
        checked: AppSettings.quranPaperMode
        text: QuranSheets.withoutEnablePrefix(L10n.t("paperModeOn"))

        onToggled: on => AppSettings.quranPaperMode = on
    }

    // A switch with its label, for the reading options sheet.
    component SwitchRow: Item {
        id: row

        property alias checked: toggle.checked
        property alias text: label.text

        signal toggled(bool on)

        height: Math.max(Theme.controlHeight, label.implicitHeight + Theme.space2)
        width: parent ? parent.width : 0

        Text {
            id: label

            anchors.left: parent.left
            anchors.right: toggle.left
            anchors.rightMargin: Theme.space3
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font: Theme.scriptFont(Theme.bodyMedium, text)
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        AppSwitch {
            id: toggle

            objectName: row.objectName + "-switch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter

            Accessible.name: label.text
            onToggled: row.toggled(checked)
        }
    }
}
