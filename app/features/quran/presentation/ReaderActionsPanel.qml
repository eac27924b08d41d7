pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavrel

// The reader's options: a side panel that slides in from the window's end edge over a dimmed
// reader. Reading options, the view and auto-scroll switches, the audio settings, and the actions
// on the whole surah. A switch writes its setting at once and the panel stays open; an action
// that leads elsewhere closes the panel first.
Drawer {
    id: panel

    required property SurahReaderModel reader
    required property ReaderPanelModel actions
    property bool rightToLeft: L10n.language === "ar"

    // Asked of the reader after the panel has closed: the speed sheet.
    signal speedRequested

    function closeThen(action) {
        panel.close();
        action();
    }
    function openingAyah() {
        return actions.openingAyah(reader.position.trackedAyah, reader.targetAyah);
    }

    objectName: "reader-actions-panel"
    dim: true
    edge: rightToLeft ? Qt.LeftEdge : Qt.RightEdge
    focus: true
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    width: Math.max(240, Math.min(320, (parent ? parent.width : 480) / 2))

    onClosed: OpenPopups.remove(panel)
    onOpened: OpenPopups.add(panel)

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier
    }

    enter: Transition {
        SmoothedAnimation {
            duration: Theme.reduceMotion ? 0 : 260
            easing.type: Easing.OutCubic
            property: "position"
            to: 1
        }
    }

    background: Rectangle {
        color: Theme.surface

        Rectangle {
            anchors.bottom: parent.bottom
            anchors.top: parent.top
            color: Theme.divider
            width: 1
            x: panel.rightToLeft ? parent.width - 1 : 0
        }
    }

    // A small upper-case monospace label that opens a group.
    component SectionLabel: Text {
        bottomPadding: Theme.space2
        color: Theme.secondaryText
        font: Theme.scriptFont(Theme.kicker, text)
        horizontalAlignment: Text.AlignLeft
        leftPadding: Theme.space4
        rightPadding: Theme.space4
        textFormat: Text.PlainText
        topPadding: Theme.space4
        width: parent ? parent.width : 0
    }

    // A row that acts: icon, label and a chevron; dimmed when disabled.
    component ActionRow: ItemDelegate {
        id: actionRow

        property string iconName
        property bool done: false

        activeFocusOnTab: true
        hoverEnabled: true
        leftPadding: Theme.space4
        rightPadding: Theme.space3
        width: parent ? parent.width : 0

        Accessible.name: text
        Accessible.role: Accessible.Button

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: actionRow.visualFocus ? 2 : 0
            color: actionRow.hovered && actionRow.enabled ? Theme.hoverFill : "transparent"
        }
        contentItem: Row {
            spacing: Theme.space3

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: actionRow.done ? Theme.goldText : Theme.text
                filled: actionRow.done
                name: actionRow.iconName
                opacity: actionRow.enabled ? 1 : 0.4
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.bodyMedium.font
                maximumLineCount: 1
                opacity: actionRow.enabled ? 1 : 0.5
                text: actionRow.text
                textFormat: Text.PlainText
                width: actionRow.availableWidth - 2 * Theme.iconSize - 2 * parent.spacing
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.muted
                name: "chevron_right"
                opacity: actionRow.enabled ? 1 : 0.3
            }
        }
    }

    // A row with a switch; a tap anywhere on it flips the setting.
    component ToggleRow: ItemDelegate {
        id: toggleRow

        property string iconName
        property bool on: false

        signal flipped(bool on)

        activeFocusOnTab: true
        hoverEnabled: true
        leftPadding: Theme.space4
        rightPadding: Theme.space3
        width: parent ? parent.width : 0

        Accessible.checkable: true
        Accessible.checked: on
        Accessible.name: text
        Accessible.role: Accessible.CheckBox
        onClicked: flipped(!on)

        background: Rectangle {
            border.color: Theme.focusRing
            border.width: toggleRow.visualFocus ? 2 : 0
            color: toggleRow.hovered && toggleRow.enabled ? Theme.hoverFill : "transparent"
        }
        // qmllint disable deferred-property-id
        contentItem: Row {
            spacing: Theme.space3

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: toggleRow.on ? Theme.goldText : Theme.text
                name: toggleRow.iconName
                opacity: toggleRow.enabled ? 1 : 0.4
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                elide: Text.ElideRight
                font: Theme.bodyMedium.font
                maximumLineCount: 1
                opacity: toggleRow.enabled ? 1 : 0.5
                text: toggleRow.text
                textFormat: Text.PlainText
                width: toggleRow.availableWidth - Theme.iconSize - knob.width - 2 * parent.spacing
            }
            ToggleSwitch {
                id: knob

                anchors.verticalCenter: parent.verticalCenter
                checked: toggleRow.on
                focusPolicy: Qt.NoFocus

                onToggled: toggleRow.flipped(checked)
            }
        }
    }

    // qmllint disable deferred-property-id
    contentItem: Item {
        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: panel.rightToLeft

        Item {
            id: header

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: Theme.controlHeight + Theme.space3

            Text {
                anchors.left: parent.left
                anchors.leftMargin: Theme.space4
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.text
                font: Theme.monoFont(Theme.labelSmall.font.pixelSize, 700, 1.2)
                text: "OPTIONS"
                textFormat: Text.PlainText
            }
            HeaderIconButton {
                objectName: "reader-panel-close"
                anchors.right: parent.right
                anchors.rightMargin: Theme.space2
                anchors.verticalCenter: parent.verticalCenter
                iconName: "close"
                label: L10n.t("close")

                onClicked: panel.close()
            }
        }
        Rectangle {
            id: rule

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            color: Theme.divider
            height: 1
        }
        Flickable {
            id: flick

            anchors.bottom: footer.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: rule.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: rows.implicitHeight + Theme.space4

            ScrollBar.vertical: ScrollBar {
            }

            Column {
                id: rows

                width: flick.width

                SectionLabel {
                    text: L10n.t("readingOptions").toUpperCase()
                }
                ReadingOptions {
                    objectName: "reader-text-options"
                    showPreview: false
                    showTextSize: true
                    width: parent.width - 2 * Theme.space4
                    x: Theme.space4
                }
                SectionLabel {
                    text: "VIEW"
                }
                ToggleRow {
                    objectName: "reader-mushaf-view"
                    iconName: "menu_book"
                    on: AppSettings.quranMushafView
                    text: L10n.t("mushafView")

                    onFlipped: on => AppSettings.quranMushafView = on
                }
                ActionRow {
                    objectName: "reader-page-view"
                    iconName: "auto_stories"
                    text: L10n.t("mushafPageView")

                    onClicked: {
                        const page = panel.actions.pageFor(panel.reader.surah, panel.openingAyah());
                        panel.closeThen(() => AppRouter.push("/mushaf?page=" + page));
                    }
                }
                ActionRow {
                    objectName: "reader-present"
                    iconName: "present_to_all"
                    text: L10n.t("presentMode")

                    onClicked: {
                        const target = "/quran/present?surah=" + panel.reader.surah + "&ayah=" + panel.openingAyah();
                        panel.closeThen(() => AppRouter.push(target));
                    }
                }
                ToggleRow {
                    objectName: "reader-tajweed"
                    enabled: !AppSettings.quranMushafView
                    iconName: "palette"
                    on: AppSettings.quranTajweedEnabled
                    text: panel.actions.withoutEnablePrefix(L10n.t("tajweedOn"))

                    onFlipped: on => AppSettings.quranTajweedEnabled = on
                }
                ToggleRow {
                    objectName: "reader-paper"
                    iconName: "description"
                    on: AppSettings.quranPaperMode
                    text: panel.actions.withoutEnablePrefix(L10n.t("paperModeOn"))

                    onFlipped: on => AppSettings.quranPaperMode = on
                }
                SectionLabel {
                    text: "AUTO-SCROLL"
                }
                ToggleRow {
                    objectName: "reader-autoscroll"
                    iconName: "swipe_vertical"
                    on: AppSettings.quranAutoScrollVisible
                    text: L10n.t("autoScrollSpeedTitle")

                    onFlipped: on => AppSettings.quranAutoScrollVisible = on
                }
                ActionRow {
                    objectName: "reader-autoscroll-speed"
                    iconName: "speed"
                    text: L10n.t("autoScrollCustomLabel").replace("{n}", L10n.number(panel.actions.pace))

                    onClicked: panel.closeThen(() => panel.speedRequested())
                }
                SectionLabel {
                    text: L10n.t("audioSection")
                }
                ToggleRow {
                    objectName: "reader-recite-along"
                    iconName: "record_voice_over"
                    on: AppSettings.quranReciteAlongEnabled
                    text: L10n.t("settingsReciteAlong")

                    onFlipped: on => AppSettings.quranReciteAlongEnabled = on
                }
                Text {
                    color: Theme.secondaryText
                    font: Theme.bodySmall.font
                    leftPadding: Theme.space4
                    text: L10n.t("audioPlaybackRate")
                    textFormat: Text.PlainText
                    topPadding: Theme.space2
                    width: parent.width
                }
                Item {
                    height: speed.implicitHeight + Theme.space3
                    width: parent.width

                    PlaybackSpeedSelector {
                        id: speed

                        width: parent.width - 2 * Theme.space4
                        x: Theme.space4
                        y: Theme.space2
                    }
                }
                SectionLabel {
                    text: "SURAH"
                }
                ActionRow {
                    objectName: "reader-khatam-add"
                    done: panel.actions.addedToKhatam
                    enabled: !panel.actions.addedToKhatam
                    iconName: done ? "check_circle" : "menu_book"
                    text: done ? L10n.t("khatamAlreadyAdded") : L10n.t("khatamAddToProgress")
                    visible: !panel.reader.khatam

                    onClicked: panel.closeThen(() => panel.actions.addToKhatam())
                }
                ActionRow {
                    objectName: "reader-download"
                    done: panel.actions.downloaded
                    enabled: !panel.actions.downloaded
                    iconName: done ? "download_done" : "download"
                    text: done ? L10n.t("downloaded") : L10n.t("downloadForOffline")

                    onClicked: panel.closeThen(() => panel.actions.download())
                }
                ActionRow {
                    objectName: "reader-favorite"
                    done: panel.actions.favorite
                    iconName: "favorite"
                    text: done ? L10n.t("removeFromFavorites") : L10n.t("addToFavorites")

                    onClicked: panel.actions.toggleFavorite()
                }
            }
        }
        Text {
            id: footer

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            bottomPadding: Theme.space3
            color: Theme.secondaryText
            font: Theme.monoFont(Theme.labelSmall.font.pixelSize)
            horizontalAlignment: Text.AlignHCenter
            text: panel.actions.webDomain
            textFormat: Text.PlainText
            topPadding: Theme.space3

            LayoutMirroring.enabled: false
        }
    }
}
