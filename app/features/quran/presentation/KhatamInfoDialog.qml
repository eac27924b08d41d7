pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import QtQuick.Templates as T
import Tavrel

// The khatam explanation of the Qur'an tab (opened through Sheets.open): a card at most 440 wide in
// the middle of the window with a gold header, the numbered paragraphs of `khatamModalBody`, the
// "don't show again" mark and "Got it". Only "Got it" stores the mark (through `store`, which
// answers a promise); a tap on the barrier or Escape closes it and stores nothing.
Popup {
    id: dialog

    // The paragraphs of the explanation, in order.
    property var paragraphs: []
    // (dontShowAgain: bool) → Promise; settles once the mark is stored (or nothing needed storing).
    property var store: null
    property bool dontShowAgain: false
    property bool rightToLeft: L10n.language === "ar"
    property var result
    readonly property color goldInk: Theme.goldText
    readonly property color goldMark: Theme.dark ? Theme.gold : Theme.goldControl

    function gotIt() {
        const close = () => {
            if (dialog.visible)
                dialog.close();
        };
        dialog.result = true;
        if (typeof dialog.store !== "function")
            return close();
        Promise.resolve(dialog.store(dialog.dontShowAgain)).then(close, close);
    }

    anchors.centerIn: T.Overlay.overlay
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    dim: true
    focus: true
    modal: true
    objectName: "khatam-info"
    padding: 0
    width: Math.min(440, (parent ? parent.width : 480) - 40)
    // Never taller than the window less 20 on each side; the body scrolls inside.
    height: Math.min(card.implicitHeight, (parent ? parent.height : 800) - 40)

    onClosed: OpenPopups.remove(dialog)
    onOpened: OpenPopups.add(dialog)

    T.Overlay.modal: Rectangle {
        color: Theme.modalBarrier

        Accessible.name: L10n.t("close")
        Accessible.role: Accessible.Button
    }
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            duration: Theme.animationDuration > 0 ? 240 : 0
            easing.type: Easing.OutCubic
            from: 0
            to: 1
        }
        NumberAnimation {
            property: "scale"
            duration: Theme.animationDuration > 0 ? 240 : 0
            easing.type: Easing.OutCubic
            from: 0.94
            to: 1
        }
    }
    background: Rectangle {
        border.color: Theme.outlineVariant
        color: Theme.surface
        radius: Theme.radiusLarge
    }

    // qmllint disable deferred-property-id
    contentItem: Item {
        id: card

        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: dialog.rightToLeft
        clip: true
        implicitHeight: header.height + 18 + paragraphs.implicitHeight + 12 + footer.implicitHeight

        // 1. The header: the gold badge with the khatam book, the caption and the title.
        Item {
            id: header

            height: headerRow.implicitHeight + 22 + 18
            width: parent.width

            Shape {
                anchors.fill: parent

                ShapePath {
                    strokeWidth: -1

                    fillGradient: LinearGradient {
                        x1: 0
                        x2: header.width
                        y1: 0
                        y2: header.height

                        GradientStop {
                            color: Theme.goldFill
                            position: 0
                        }
                        GradientStop {
                            color: Theme.goldFade
                            position: 1
                        }
                    }

                    // The card's top corners (radius 20) and a straight bottom edge.
                    PathMove {
                        x: 0
                        y: header.height
                    }
                    PathLine {
                        x: 0
                        y: 20
                    }
                    PathArc {
                        radiusX: 20
                        radiusY: 20
                        x: 20
                        y: 0
                    }
                    PathLine {
                        x: header.width - 20
                        y: 0
                    }
                    PathArc {
                        radiusX: 20
                        radiusY: 20
                        x: header.width
                        y: 20
                    }
                    PathLine {
                        x: header.width
                        y: header.height
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                color: Theme.goldOutline
                height: 1
                width: parent.width
            }

            Row {
                id: headerRow

                anchors.left: parent.left
                anchors.leftMargin: Theme.space6
                anchors.right: parent.right
                anchors.rightMargin: Theme.space6
                spacing: Theme.space4
                y: 22

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    border.color: Theme.goldOutline
                    border.width: 1
                    color: Theme.goldFill
                    height: Theme.iconButtonSize
                    radius: height / 2
                    width: Theme.iconButtonSize

                    Icon {
                        anchors.centerIn: parent
                        color: dialog.goldInk
                        name: "book"
                        size: 18
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spaceHalf
                    width: parent.width - 36 - 14

                    Text {
                        color: dialog.goldInk
                        font: Theme.labelFont(text, 9, 600, 1.8, false)
                        horizontalAlignment: Text.AlignLeft
                        text: L10n.t("khatamModalCaption")
                        textFormat: Text.PlainText
                        width: parent.width
                    }
                    Text {
                        objectName: "khatam-info-title"
                        color: Theme.text
                        font: Theme.sheetTitle.font
                        horizontalAlignment: Text.AlignLeft
                        lineHeight: 1.3
                        text: L10n.t("khatamModalTitle")
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap

                        Accessible.role: Accessible.Heading
                    }
                }
            }
        }

        // 2. The numbered paragraphs; they scroll when the window is short.
        Flickable {
            id: body

            anchors.bottom: footer.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.topMargin: Theme.space4
            anchors.bottomMargin: Theme.space3
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            contentHeight: paragraphs.implicitHeight
            objectName: "khatam-info-body"

            ScrollBar.vertical: ScrollBar {
            }

            Column {
                id: paragraphs

                bottomPadding: Theme.space1
                spacing: Theme.space3
                width: body.width - 40
                x: 20

                Repeater {
                    model: dialog.paragraphs

                    Item {
                        id: row

                        required property int index
                        required property string modelData

                        height: Math.max(22, paragraph.implicitHeight)
                        width: paragraphs.width

                        Rectangle {
                            id: number

                            anchors.left: parent.left
                            color: Theme.goldFill
                            readonly property real badgeSize: 22
                            height: badgeSize
                            radius: height / 2
                            width: badgeSize

                            Text {
                                anchors.centerIn: parent
                                color: dialog.goldInk
                                font: Theme.monoFont(11, 700)
                                text: L10n.number(row.index + 1)
                                textFormat: Text.PlainText
                            }
                        }
                        Text {
                            id: paragraph

                            anchors.left: number.right
                            anchors.leftMargin: Theme.space3
                            anchors.right: parent.right
                            color: Theme.text
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignLeft
                            lineHeight: 1.55
                            objectName: "khatam-info-paragraph-" + (row.index + 1)
                            text: row.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }

        // 3. The footer: the "don't show again" mark and "Got it".
        Column {
            id: footer

            anchors.bottom: parent.bottom
            bottomPadding: Theme.space4
            spacing: Theme.space1
            topPadding: Theme.space1
            width: parent.width

            Rectangle {
                color: Theme.divider
                height: 1
                width: parent.width
            }

            AbstractButton {
                id: mark

                objectName: "khatam-info-dont-show"
                activeFocusOnTab: true
                checked: dialog.dontShowAgain
                height: Math.max(40, markText.implicitHeight + 16)
                hoverEnabled: true
                width: parent.width - 32
                x: 16

                Accessible.checkable: true
                Accessible.checked: checked
                Accessible.name: markText.text
                Accessible.role: Accessible.CheckBox
                Keys.onSpacePressed: clicked()
                onClicked: dialog.dontShowAgain = !dialog.dontShowAgain

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: mark.visualFocus ? 2 : 0
                    color: mark.hovered ? Theme.splash : "transparent"
                    radius: Theme.radiusControl
                }

                Rectangle {
                    id: box

                    anchors.left: parent.left
                    anchors.leftMargin: Theme.space2
                    anchors.verticalCenter: parent.verticalCenter
                    border.color: mark.checked ? dialog.goldMark : Theme.controlBorder
                    border.width: Theme.strokeMedium
                    color: mark.checked ? dialog.goldMark : "transparent"
                    height: Theme.iconSizeSmall
                    radius: Theme.radiusSmall
                    width: Theme.iconSizeSmall

                    Behavior on color  {
                        ColorAnimation {
                            duration: Theme.animationDuration > 0 ? 140 : 0
                        }
                    }

                    Icon {
                        anchors.centerIn: parent
                        color: Theme.onGold
                        name: "check"
                        size: 14
                        visible: mark.checked
                    }
                }
                Text {
                    id: markText

                    anchors.left: box.right
                    anchors.leftMargin: Theme.space2
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.muted
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    text: L10n.t("khatamModalDontShowAgain")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                }
            }

            AbstractButton {
                id: gotIt

                objectName: "khatam-info-got-it"
                activeFocusOnTab: true
                focus: true
                height: label.implicitHeight + 28
                hoverEnabled: true
                width: parent.width - 32
                x: 16

                Accessible.name: label.text
                Accessible.role: Accessible.Button
                Keys.onReturnPressed: clicked()
                Keys.onSpacePressed: clicked()
                onClicked: dialog.gotIt()

                background: Rectangle {
                    border.color: Theme.focusRing
                    border.width: gotIt.visualFocus ? 2 : 0
                    color: gotIt.down ? Theme.goldLight : Theme.gold
                    radius: Theme.radiusTile
                }

                Text {
                    id: label

                    anchors.centerIn: parent
                    color: Theme.onGold
                    font: Theme.buttonLabel.font
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t("khatamModalGotIt")
                    textFormat: Text.PlainText
                    width: parent.width - 24
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
