pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Ramadan: the day of the month and the fast's state (how long until iftar, or when suhoor ends),
// today's Imsak, suhoor, iftar and tarawih times, the du'a for breaking the fast, and the
// voluntary fasts of the year. Outside Ramadan it says so and names the current Hijri month.
ScreenBase {
    id: root

    title: L10n.t("ramadan")

    RamadanScreenModel {
        id: vm
    }

    // A voluntary fast: its title over its description.
    component Fast: Column {
        property alias title: fastTitle.text
        property alias description: fastDescription.text

        spacing: Theme.spaceHalf
        width: parent ? parent.width : 0

        Text {
            id: fastTitle

            color: Theme.text
            font.family: Theme.bodyMedium.font.family
            font.pixelSize: Theme.bodyMedium.font.pixelSize
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }

        Text {
            id: fastDescription

            color: Theme.secondaryText
            font: Theme.bodySmall.font
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + 2 * Theme.space5

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space4
            width: flick.width - 2 * Theme.space5
            x: Theme.space5
            y: Theme.space5

            ContentCard {
                objectName: "ramadan-status"
                tinted: true

                Kicker {
                    objectName: "ramadan-kicker"
                    color: Theme.primary
                    text: vm.kicker
                    width: parent.width
                }

                Text {
                    objectName: "ramadan-month"
                    color: Theme.text
                    font: Theme.scriptFont(Theme.bodyLarge, text)
                    horizontalAlignment: Text.AlignLeft
                    text: vm.monthLine
                    textFormat: Text.PlainText
                    visible: text !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "ramadan-line"
                    color: Theme.text
                    font: Theme.scriptFont(Theme.bodyLarge, text)
                    horizontalAlignment: Text.AlignLeft
                    text: vm.statusLine
                    textFormat: Text.PlainText
                    visible: text !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }

            ContentCard {
                objectName: "ramadan-today"
                visible: vm.hasTimes

                Kicker {
                    text: L10n.t("ramadanToday")
                    width: parent.width
                }

                Repeater {
                    model: vm.rows

                    delegate: Item {
                        id: row

                        required property string label
                        required property string value

                        height: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 2 * Theme.space1
                        width: parent ? parent.width : 0

                        Text {
                            id: labelText

                            anchors.left: parent.left
                            anchors.right: valueText.left
                            anchors.rightMargin: Theme.space3
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.text
                            elide: Text.ElideRight
                            font: Theme.scriptFont(Theme.titleMedium, text)
                            horizontalAlignment: Text.AlignLeft
                            text: row.label
                            textFormat: Text.PlainText
                        }

                        Text {
                            id: valueText

                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.text
                            font: Theme.monoFont(15, 500)
                            text: row.value
                            textFormat: Text.PlainText
                        }
                    }
                }
            }

            ContentCard {
                objectName: "ramadan-dua"

                Kicker {
                    text: L10n.t("ramadanIftarDua")
                    width: parent.width
                }

                Text {
                    readonly property var face: ArabicStyles.familyFont("Amiri Quran", 22)

                    color: Theme.text
                    font: face
                    horizontalAlignment: Text.AlignRight
                    // The face's own line is much taller than its size: the advance is set outright.
                    lineHeight: face.pixelSize * 1.95
                    lineHeightMode: Text.FixedHeight
                    text: vm.iftarDua
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap

                    LayoutMirroring.enabled: false
                }

                Text {
                    color: Theme.muted
                    font.family: Theme.bodyMedium.font.family
                    font.italic: true
                    font.pixelSize: Theme.bodyMedium.font.pixelSize
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: 1.5
                    text: L10n.t("ramadanIftarDuaTranslation")
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }

                CitationChip {
                    maximumWidth: parent.width
                    text: vm.iftarDuaSource
                }
            }

            ContentCard {
                objectName: "ramadan-voluntary"

                Kicker {
                    text: L10n.t("ramadanVoluntary")
                    width: parent.width
                }

                Fast {
                    description: L10n.t("ramadanMondaysThursdaysDesc")
                    title: L10n.t("ramadanMondaysThursdays")
                }

                Fast {
                    description: L10n.t("ramadanAyyamBidDesc")
                    title: L10n.t("ramadanAyyamBid")
                }

                Fast {
                    description: L10n.t("ramadanArafahDesc")
                    title: L10n.t("ramadanArafah")
                }

                Fast {
                    description: L10n.t("ramadanAshuraDesc")
                    title: L10n.t("ramadanAshura")
                }
            }
        }
    }
}
