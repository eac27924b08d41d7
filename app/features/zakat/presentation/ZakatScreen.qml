pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// "/zakat": zakat on wealth against today's niṣāb and zakat al-fiṭr, in dollars or rupiah. Two
// tabs ("/zakat?tab=fitr" opens the second), the currency and its rate above them; every amount
// comes from the view model.
ScreenBase {
    id: root

    // 1 opens the fiṭr tab.
    property int initialTab: 0
    property int tab: 0

    objectName: "zakat-screen"
    title: L10n.t("zakatTitle")

    actions: [
        Item {
            implicitHeight: Theme.controlHeight
            implicitWidth: Theme.controlHeight

            HeaderIconButton {
                anchors.fill: parent
                iconName: "refresh"
                label: L10n.t("zakatRefresh")
                objectName: "zakat-refresh"
                visible: !vm.refreshing

                onClicked: vm.refresh()
            }
            ProgressRing {
                anchors.centerIn: parent
                height: Theme.iconSizeSmall
                objectName: "zakat-refreshing"
                visible: vm.refreshing
                width: Theme.iconSizeSmall
            }
        }
    ]

    Component.onCompleted: tab = initialTab === 1 ? 1 : 0

    ZakatScreenModel {
        id: vm
    }

    Flickable {
        id: flick

        anchors.fill: parent
        objectName: "zakat-scroll"
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: page.implicitHeight + Theme.space8

        ScrollBar.vertical: ScrollBar {
        }

        Column {
            id: page

            spacing: Theme.space3
            width: flick.width - 2 * Theme.space4
            x: Theme.space4
            y: Theme.space3

            PremiumSegmented {
                objectName: "zakat-tabs"
                options: [{
                        "value": 0,
                        "label": L10n.t("zakatMaalTab")
                    }, {
                        "value": 1,
                        "label": L10n.t("zakatFitrTab")
                    }]
                value: root.tab
                width: parent.width

                onSelected: value => root.tab = value
            }
            PremiumSegmented {
                objectName: "zakat-currency"
                options: [{
                        "value": "USD",
                        "label": "USD"
                    }, {
                        "value": "IDR",
                        "label": "IDR"
                    }]
                value: vm.currency
                width: parent.width

                onSelected: value => vm.currency = value
            }
            ZakatField {
                fieldName: "zakat-idr-rate"
                label: L10n.t("zakatIdrExchangeRate")
                prefix: "Rp"
                value: vm.idrRate
                visible: vm.currency === "IDR"

                onEdited: text => vm.idrRate = text
            }

            // Wealth.
            Column {
                objectName: "zakat-maal"
                spacing: Theme.space3
                visible: root.tab === 0
                width: parent.width

                Kicker {
                    text: L10n.t("zakatMaalKicker")
                    topPadding: Theme.space2
                    width: parent.width
                }
                Rectangle {
                    border.color: Theme.border
                    border.width: 1
                    color: Theme.surface
                    implicitHeight: prices.implicitHeight + 2 * Theme.space4
                    objectName: "zakat-prices"
                    radius: Theme.cardRadius
                    width: parent.width

                    Column {
                        id: prices

                        spacing: Theme.space2
                        width: parent.width - 2 * Theme.space4
                        x: Theme.space4
                        y: Theme.space4

                        Item {
                            implicitHeight: Math.max(thresholds.implicitHeight, badge.implicitHeight)
                            width: parent.width

                            Text {
                                id: thresholds

                                anchors.left: parent.left
                                anchors.right: badge.left
                                anchors.rightMargin: Theme.space2
                                color: Theme.text
                                font: Theme.titleMedium.font
                                horizontalAlignment: Text.AlignLeft
                                objectName: "zakat-thresholds"
                                text: vm.thresholdsTitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                            }
                            Rectangle {
                                id: badge

                                anchors.right: parent.right
                                color: vm.badgeCached ? Theme.goldFill : Theme.accentChip
                                implicitHeight: badgeText.implicitHeight + 2 * Theme.spaceHalf
                                implicitWidth: badgeText.implicitWidth + 2 * Theme.space2
                                radius: Theme.radiusSmall
                                visible: vm.priceStatus === "prices"

                                Text {
                                    id: badgeText

                                    anchors.centerIn: parent
                                    color: vm.badgeCached ? Theme.goldText : Theme.accent
                                    font: Theme.citationLabel.font
                                    objectName: "zakat-badge"
                                    text: vm.badge
                                    textFormat: Text.PlainText
                                }
                            }
                        }

                        PriceRow {
                            label: L10n.t("zakatGoldNisab")
                            objectName: "zakat-gold-price"
                            value: vm.goldPrice
                            visible: vm.priceStatus === "prices"
                        }
                        PriceRow {
                            label: L10n.t("zakatSilverNisab")
                            objectName: "zakat-silver-price"
                            value: vm.silverPrice
                            visible: vm.priceStatus === "prices"
                        }
                        Item {
                            implicitHeight: Math.max(updated.implicitHeight, refreshLink.implicitHeight)
                            visible: vm.priceStatus === "prices"
                            width: parent.width

                            Icon {
                                id: clock

                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.muted
                                name: "schedule"
                                size: Theme.iconSizeSmall
                            }
                            Text {
                                id: updated

                                anchors.left: clock.right
                                anchors.leftMargin: Theme.space2
                                anchors.right: refreshLink.left
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.muted
                                elide: Text.ElideRight
                                font: Theme.bodySmall.font
                                horizontalAlignment: Text.AlignLeft
                                objectName: "zakat-updated"
                                text: vm.updatedText
                                textFormat: Text.PlainText
                            }
                            AbstractButton {
                                id: refreshLink

                                Accessible.name: L10n.t("zakatRefresh")
                                Accessible.role: Accessible.Button
                                activeFocusOnTab: true
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                hoverEnabled: true
                                implicitHeight: Math.max(Theme.controlHeightSmall, linkRow.implicitHeight)
                                implicitWidth: linkRow.implicitWidth + 2 * Theme.space2
                                objectName: "zakat-panel-refresh"

                                Keys.onReturnPressed: clicked()
                                Keys.onSpacePressed: clicked()
                                onClicked: vm.refresh()

                                background: Rectangle {
                                    border.color: Theme.focusRing
                                    border.width: refreshLink.visualFocus ? 2 : 0
                                    color: refreshLink.hovered ? Theme.hoverFill : "transparent"
                                    radius: Theme.radiusControl
                                }
                                // qmllint disable deferred-property-id
                                contentItem: Item {
                                    Row {
                                        id: linkRow

                                        anchors.centerIn: parent
                                        spacing: Theme.space1

                                        Icon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            color: Theme.accent
                                            name: "refresh"
                                            size: Theme.iconSizeSmall
                                        }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            color: Theme.accent
                                            font: Theme.citationLabel.font
                                            text: L10n.t("zakatRefresh")
                                        }
                                    }
                                }
                            }
                        }

                        Text {
                            color: Theme.errorText
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignLeft
                            objectName: "zakat-price-failed"
                            text: L10n.t("zakatPriceApiFailed")
                            visible: vm.priceStatus === "failed"
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                        AppButton {
                            compact: true
                            iconName: "refresh"
                            kind: "text"
                            objectName: "zakat-retry"
                            text: L10n.t("zakatRetry")
                            visible: vm.priceStatus === "failed"

                            onClicked: vm.refresh()
                        }

                        Row {
                            spacing: Theme.space2
                            visible: vm.priceStatus === "loading"
                            width: parent.width

                            ProgressRing {
                                anchors.verticalCenter: parent.verticalCenter
                                height: Theme.space4
                                width: Theme.space4
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.muted
                                font: Theme.bodyMedium.font
                                objectName: "zakat-fetching"
                                text: L10n.t("zakatFetchingPrices")
                            }
                        }
                    }
                }

                Kicker {
                    text: vm.assetsTitle
                    topPadding: Theme.space2
                    width: parent.width
                }
                ZakatField {
                    fieldName: "zakat-cash"
                    label: L10n.t("zakatCashLabel")
                    prefix: vm.symbol
                    value: vm.cash

                    onEdited: text => vm.cash = text
                }
                ZakatField {
                    fieldName: "zakat-gold"
                    label: L10n.t("zakatGoldLabel")
                    prefix: vm.symbol
                    value: vm.gold

                    onEdited: text => vm.gold = text
                }
                ZakatField {
                    fieldName: "zakat-silver"
                    label: L10n.t("zakatSilverLabel")
                    prefix: vm.symbol
                    value: vm.silver

                    onEdited: text => vm.silver = text
                }
                ZakatField {
                    fieldName: "zakat-other"
                    label: L10n.t("zakatOtherLabel")
                    prefix: vm.symbol
                    value: vm.other

                    onEdited: text => vm.other = text
                }
                Kicker {
                    text: vm.deductionsTitle
                    topPadding: Theme.space2
                    width: parent.width
                }
                ZakatField {
                    fieldName: "zakat-debts"
                    label: L10n.t("zakatDebtsLabel")
                    prefix: vm.symbol
                    value: vm.debts

                    onEdited: text => vm.debts = text
                }

                Rectangle {
                    border.color: Theme.accentOutline
                    border.width: 1
                    color: Theme.accentFill
                    implicitHeight: result.implicitHeight + 2 * Theme.space4
                    radius: Theme.cardRadius
                    width: parent.width

                    Column {
                        id: result

                        spacing: Theme.space2
                        width: parent.width - 2 * Theme.space4
                        x: Theme.space4
                        y: Theme.space4

                        PriceRow {
                            label: L10n.t("zakatNetWealth")
                            objectName: "zakat-net"
                            value: vm.netText
                        }
                        PriceRow {
                            label: L10n.t("zakatDueLabel")
                            large: true
                            objectName: "zakat-due"
                            value: vm.dueText
                            valueColor: Theme.accent
                        }
                        Text {
                            color: vm.nisabLinePositive ? Theme.successText : Theme.muted
                            font: Theme.bodyMedium.font
                            horizontalAlignment: Text.AlignLeft
                            objectName: "zakat-nisab-line"
                            text: vm.nisabLine
                            textFormat: Text.PlainText
                            visible: vm.nisabLine !== ""
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                    }
                }
                CitationChip {
                    anchors.horizontalCenter: parent.horizontalCenter
                    maximumWidth: parent.width
                    text: "niṣāb · 2.5% · Bukhari 1454, ijmāʿ"
                }
            }

            // Fiṭr.
            Column {
                objectName: "zakat-fitr"
                spacing: Theme.space3
                visible: root.tab === 1
                width: parent.width

                Kicker {
                    text: L10n.t("zakatFitrKicker")
                    topPadding: Theme.space2
                    width: parent.width
                }
                Text {
                    color: Theme.muted
                    font: Theme.bodySmall.font
                    horizontalAlignment: Text.AlignLeft
                    lineHeight: Theme.bodySmall.lineHeight
                    text: L10n.t("zakatFitrIntro")
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                ZakatField {
                    fieldName: "zakat-rice"
                    label: L10n.t("zakatRicePrice")
                    prefix: vm.symbol
                    value: vm.ricePrice

                    onEdited: text => vm.ricePrice = text
                }
                ZakatField {
                    fieldName: "zakat-people"
                    label: L10n.t("zakatHouseholdPeople")
                    suffix: L10n.t("peopleSuffix")
                    value: vm.people

                    onEdited: text => vm.people = text
                }
                Rectangle {
                    border.color: Theme.warningOutline
                    border.width: 1
                    color: Theme.warningFill
                    implicitHeight: fitr.implicitHeight + 2 * Theme.space4
                    radius: Theme.cardRadius
                    width: parent.width

                    Column {
                        id: fitr

                        spacing: Theme.space2
                        width: parent.width - 2 * Theme.space4
                        x: Theme.space4
                        y: Theme.space4

                        PriceRow {
                            label: L10n.t("zakatPerPerson")
                            objectName: "zakat-per-person"
                            value: vm.perPersonText
                        }
                        PriceRow {
                            label: vm.totalLabel
                            large: true
                            objectName: "zakat-total"
                            value: vm.totalText
                            valueColor: Theme.goldText
                        }
                    }
                }
                CitationChip {
                    anchors.horizontalCenter: parent.horizontalCenter
                    maximumWidth: parent.width
                    text: "fitrah · 2.5 kg/person · Bukhari 1503 · MUI fatwa"
                }
            }
        }
    }

    // A label at the start and an amount at the end, in monospace; `large` for the result of a tab.
    component PriceRow: Item {
        id: priceRow

        property string label
        property string value
        property bool large: false
        property color valueColor: Theme.text

        implicitHeight: Math.max(rowLabel.implicitHeight, rowValue.implicitHeight)
        width: parent ? parent.width : 0

        Text {
            id: rowLabel

            anchors.left: parent.left
            anchors.right: rowValue.left
            anchors.rightMargin: Theme.space2
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.text
            font: priceRow.large ? Theme.titleMedium.font : Theme.bodyMedium.font
            horizontalAlignment: Text.AlignLeft
            objectName: priceRow.objectName + "-label"
            text: priceRow.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Text {
            id: rowValue

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: priceRow.valueColor
            font: priceRow.large ? Theme.monoFont(Theme.headlineMedium.font.pixelSize, Font.DemiBold) : Theme.monoFont(Theme.bodyMedium.font.pixelSize)
            objectName: priceRow.objectName + "-value"
            text: Bidi.isolate(priceRow.value)
            textFormat: Text.PlainText
        }
    }
}
