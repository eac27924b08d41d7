pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// The share sheet of a quotation (ShareAyah.showShareAyahPicker): the parts to include as chips,
// then "copy text" and "share as image". A part is there when its text is not blank, and starts
// included. Both rows work only while at least one part is included; each closes the sheet first.
BottomSheet {
    id: sheet

    // {arabic, transliteration, translation, reference, source, translationName}
    property var payload: ({})
    // The element that opened the sheet, and its area on the screen (the origin of the share).
    property Item opener: null
    property rect origin: Qt.rect(0, 0, 0, 0)

    readonly property bool hasArabic: sheet.present(payload.arabic)
    readonly property bool hasTransliteration: sheet.present(payload.transliteration)
    readonly property bool hasTranslation: sheet.present(payload.translation)
    property bool includeArabic: hasArabic
    property bool includeTransliteration: hasTransliteration
    property bool includeTranslation: hasTranslation
    readonly property bool anyIncluded: (includeArabic && hasArabic) || (includeTransliteration && hasTransliteration) || (includeTranslation && hasTranslation)

    function present(text: var): bool {
        return text !== undefined && text !== null && String(text).trim() !== "";
    }

    function filtered(): var {
        return ShareAyah.filteredPayload(sheet.payload, sheet.includeArabic, sheet.includeTransliteration, sheet.includeTranslation);
    }

    marginBottom: 16
    marginTop: 4
    objectName: "shareSheet"
    openingExtent: 0.7

    component ShareRow: ItemDelegate {
        id: row

        property string iconName
        property string subtitle

        Accessible.description: subtitle
        Accessible.name: text
        height: Math.max(56, rowText.implicitHeight + 16)
        width: parent ? parent.width : 0

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: row.visualFocus ? 2 : 0
            color: row.hovered && row.enabled ? Theme.splash : "transparent"
            radius: Theme.radiusControl
        }
        // The content names its parts, so it is built at once rather than deferred: intended.
        // qmllint disable deferred-property-id
        contentItem: Item {
            Icon {
                id: rowIcon

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                color: row.enabled ? Theme.primary : Theme.muted
                name: row.iconName
            }

            Column {
                id: rowText

                anchors.left: rowIcon.right
                anchors.leftMargin: Theme.space4
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spaceHalf

                Text {
                    color: row.enabled ? Theme.text : Theme.muted
                    font: Theme.scriptFont(Theme.optionLabel, text)
                    horizontalAlignment: Text.AlignLeft
                    text: row.text
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                Text {
                    color: Theme.muted
                    font: Theme.optionDescription.font
                    horizontalAlignment: Text.AlignLeft
                    text: row.subtitle
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Text {
        color: Theme.text
        elide: Text.ElideRight
        font: Theme.scriptFont(Theme.sheetTitle, text)
        horizontalAlignment: Text.AlignLeft
        maximumLineCount: 1
        objectName: "shareTitle"
        text: L10n.t("shareSheetTitle").replace("{ref}", sheet.payload.reference || "")
        textFormat: Text.PlainText
        width: parent.width
    }

    Item {
        height: Theme.space1
        width: 1
    }

    Text {
        color: Theme.muted
        font: Theme.bodySmall.font
        horizontalAlignment: Text.AlignLeft
        text: L10n.t("shareIncludeHint")
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.Wrap
    }

    Item {
        height: Theme.space2
        width: 1
    }

    Flow {
        spacing: Theme.space2
        width: parent.width

        ChoiceChip {
            objectName: "share-include-arabic"
            selected: sheet.includeArabic
            text: L10n.t("shareIncludeArabic")
            visible: sheet.hasArabic

            onClicked: sheet.includeArabic = !sheet.includeArabic
        }

        ChoiceChip {
            objectName: "share-include-transliteration"
            selected: sheet.includeTransliteration
            text: L10n.t("shareIncludeTransliteration")
            visible: sheet.hasTransliteration

            onClicked: sheet.includeTransliteration = !sheet.includeTransliteration
        }

        ChoiceChip {
            objectName: "share-include-translation"
            selected: sheet.includeTranslation
            text: L10n.t("shareIncludeTranslation")
            visible: sheet.hasTranslation

            onClicked: sheet.includeTranslation = !sheet.includeTranslation
        }
    }

    Item {
        height: Theme.space2
        width: 1
    }

    ShareRow {
        enabled: sheet.anyIncluded
        iconName: "content_copy"
        objectName: "share-copy"
        subtitle: L10n.t("shareCopyTextHint")
        text: L10n.t("shareCopyText")

        onClicked: {
            const chosen = sheet.filtered();
            const opener = sheet.opener;
            sheet.close();
            ShareAyah._copy(opener, chosen);
        }
    }

    ShareRow {
        enabled: sheet.anyIncluded
        iconName: "image"
        objectName: "share-image"
        subtitle: L10n.t("shareAsImageHint")
        text: L10n.t("shareAsImage")

        onClicked: {
            const chosen = sheet.filtered();
            const opener = sheet.opener;
            sheet.close();
            ShareAyah._shareAsImage(opener, chosen, sheet.origin);
        }
    }
}
