pragma ComponentBehavior: Bound
import QtQuick
import Tavrel

// The reading options on one page: the panel with its preview and text size slider, the speed
// selector, the app-bar button, and a sample of each reading font and each line spacing. Reached
// only from tests and tools/screenshot.
Rectangle {
    id: page

    readonly property bool rtl: GalleryOptions.rightToLeft
    readonly property bool narrow: width < 600
    readonly property real margin: narrow ? 20 : 40
    readonly property string sample: "إِنَّ ٱللَّهَ غَفُورٌ رَّحِيمٌ"

    color: Theme.canvas

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: rtl

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 2 * page.margin

        Column {
            id: content

            spacing: 24
            width: Math.min(page.width - 2 * page.margin, Theme.readableWidth)
            x: (page.width - width) / 2
            y: page.margin

            Row {
                spacing: 12
                width: parent.width

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.text
                    font: Theme.scriptFont(Theme.headlineMedium, text)
                    text: L10n.t("readingOptions")
                    width: parent.width - 52
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }

                ReadingOptionsButton {
                }
            }

            ReadingOptions {
                showPreview: true
                showTextSize: true
                width: parent.width
            }

            Column {
                spacing: 8
                width: parent.width

                Kicker {
                    text: L10n.t("audioPlaybackRate")
                    width: parent.width
                }

                PlaybackSpeedSelector {
                    width: parent.width
                }
            }

            Kicker {
                text: L10n.t("arabicFont")
                width: parent.width
            }

            Flow {
                spacing: 16
                width: parent.width

                Repeater {
                    model: ["uthmani", "indoPak", "amiri"]

                    Column {
                        id: fontSample

                        required property string modelData

                        spacing: 4
                        width: page.narrow ? content.width : (content.width - 32) / 3

                        Text {
                            color: Theme.muted
                            font: Theme.scriptFont(Theme.bodySmall, text)
                            horizontalAlignment: Text.AlignLeft
                            text: L10n.t(ArabicStyles.arabicFontKey(fontSample.modelData))
                            width: parent.width
                        }

                        ArabicText {
                            arabicFont: fontSample.modelData
                            text: page.sample
                            width: parent.width
                        }
                    }
                }
            }

            Kicker {
                text: L10n.t("lineSpacing")
                width: parent.width
            }

            Flow {
                spacing: 16
                width: parent.width

                Repeater {
                    model: ["compact", "comfortable", "roomy"]

                    Column {
                        id: spacingSample

                        required property string modelData

                        spacing: 4
                        width: page.narrow ? content.width : (content.width - 32) / 3

                        Text {
                            color: Theme.muted
                            font: Theme.scriptFont(Theme.bodySmall, text)
                            horizontalAlignment: Text.AlignLeft
                            text: L10n.t(ArabicStyles.lineSpacingKey(spacingSample.modelData))
                            width: parent.width
                        }

                        Rectangle {
                            border.color: Theme.border
                            color: "transparent"
                            height: spacingText.height + 16
                            radius: 6
                            width: parent.width

                            ArabicText {
                                id: spacingText

                                lineSpacing: spacingSample.modelData
                                sizeFactor: 0.8
                                text: page.sample + " " + page.sample + " " + page.sample + " " + page.sample
                                width: parent.width - 24
                                x: 12
                                y: 8
                            }
                        }
                    }
                }
            }
        }
    }
}
