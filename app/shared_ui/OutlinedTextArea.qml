import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// An outlined text field of several lines, as wide as its parent: at least `minLines` lines tall,
// growing with its text up to `maxLines`, then scrolling. Plain text; Return adds a line.
//   OutlinedTextArea { minLines: 4; maxLines: 6; text: reflection; placeholderText: L10n.t("reflectionHint") }
ScrollView {
    id: root

    property int minLines: 1
    property int maxLines: 2
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    readonly property alias area: area
    readonly property real chrome: area.topPadding + area.bottomPadding

    height: Math.max(chrome + minLines * metrics.lineSpacing, Math.min(area.implicitHeight, chrome + maxLines * metrics.lineSpacing))
    width: parent ? parent.width : 0

    function focusField() {
        area.forceActiveFocus();
    }

    FontMetrics {
        id: metrics

        font: Theme.fieldText.font
    }

    TextArea {
        id: area

        bottomPadding: Theme.space3
        color: Theme.text
        font: Theme.fieldText.font
        leftPadding: Theme.space3
        placeholderTextColor: Theme.muted
        selectByMouse: true
        rightPadding: Theme.space3
        textFormat: TextEdit.PlainText
        topPadding: Theme.space3
        wrapMode: TextEdit.Wrap
        Accessible.name: root.Accessible.name

        background: FieldFrame {
            focused: area.activeFocus
        }
    }
}
