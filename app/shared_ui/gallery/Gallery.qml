pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tavrel

// Every shared element on one page, in the theme and language in force (the screenshot tool's
// --theme and --lang). Reached only from tests and tools/screenshot.
Rectangle {
    id: page

    property string language: GalleryOptions.language
    readonly property bool rtl: language === "ar"
    readonly property var texts: ({
            "en": {
                "title": "Shared elements",
                "intro": "Colours, text styles and the elements every screen uses.",
                "styles": "Text styles",
                "buttons": "Buttons",
                "continue": "Continue",
                "later": "Later",
                "search": "Search",
                "searchHint": "Search surahs",
                "segmented": "Segmented control",
                "day": "Day",
                "week": "Week",
                "month": "Month",
                "citations": "Citations",
                "mihrab": "Mihrab card",
                "verse": "Verse of the day",
                "verseText": "Indeed, with hardship comes ease.",
                "status": "Prayer status",
                "ornaments": "Ornaments",
                "pattern": "Pattern background",
                "throttle": "Screen-reader label",
                "bearing": "Bearing",
                "icons": "Icons",
                "screen": "Screen frame",
                "screenTitle": "Saved items",
                "fajr": "Fajr",
                "dhuhr": "Dhuhr",
                "asr": "Asr",
                "maghrib": "Maghrib",
                "isha": "Isha"
            },
            "id": {
                "title": "Elemen bersama",
                "intro": "Warna, gaya teks dan elemen yang dipakai setiap layar.",
                "styles": "Gaya teks",
                "buttons": "Tombol",
                "continue": "Lanjut",
                "later": "Nanti",
                "search": "Cari",
                "searchHint": "Cari surah",
                "segmented": "Kontrol segmen",
                "day": "Hari",
                "week": "Pekan",
                "month": "Bulan",
                "citations": "Rujukan",
                "mihrab": "Kartu mihrab",
                "verse": "Ayat hari ini",
                "verseText": "Sesungguhnya bersama kesulitan ada kemudahan.",
                "status": "Status salat",
                "ornaments": "Ornamen",
                "pattern": "Pola latar",
                "throttle": "Label pembaca layar",
                "bearing": "Arah",
                "icons": "Ikon",
                "screen": "Bingkai layar",
                "screenTitle": "Item tersimpan",
                "fajr": "Subuh",
                "dhuhr": "Zuhur",
                "asr": "Asar",
                "maghrib": "Magrib",
                "isha": "Isya"
            },
            "ar": {
                "title": "العناصر المشتركة",
                "intro": "الألوان وأنماط النص والعناصر التي تستعملها كل الشاشات.",
                "styles": "أنماط النص",
                "buttons": "الأزرار",
                "continue": "متابعة",
                "later": "لاحقًا",
                "search": "البحث",
                "searchHint": "ابحث عن سورة",
                "segmented": "عنصر الاختيار",
                "day": "يوم",
                "week": "أسبوع",
                "month": "شهر",
                "citations": "المراجع",
                "mihrab": "بطاقة المحراب",
                "verse": "آية اليوم",
                "verseText": "فَإِنَّ مَعَ الْعُسْرِ يُسْرًا",
                "status": "حالة الصلاة",
                "ornaments": "الزخارف",
                "pattern": "خلفية النقش",
                "throttle": "تسمية قارئ الشاشة",
                "bearing": "الاتجاه",
                "icons": "الأيقونات",
                "screen": "إطار الشاشة",
                "screenTitle": "العناصر المحفوظة",
                "fajr": "الفجر",
                "dhuhr": "الظهر",
                "asr": "العصر",
                "maghrib": "المغرب",
                "isha": "العشاء"
            }
        })
    readonly property var t: texts[language] || texts.en
    // One column below 600 pixels, two from there.
    readonly property bool narrow: width < 600
    readonly property real margin: narrow ? 20 : 40
    // A number with its unit, kept together and left to right inside any paragraph.
    readonly property string bearingValue: Bidi.isolate("295°")
    property string segmentValue: "week"

    color: Theme.canvas

    LayoutMirroring.childrenInherit: true
    LayoutMirroring.enabled: rtl

    component Section: Column {
        property alias title: kicker.text

        spacing: 12
        width: parent.width

        Kicker {
            id: kicker

            width: parent.width
        }
    }
    component Body: Text {
        color: Theme.text
        font: Theme.bodyMedium.font
        horizontalAlignment: Text.AlignLeft
        lineHeight: Theme.bodyMedium.lineHeight
        wrapMode: Text.Wrap
    }

    Flickable {
        anchors.fill: parent
        contentHeight: columns.height + 64
        contentWidth: width

        Grid {
            id: columns

            readonly property real columnWidth: page.narrow ? width : (width - columnSpacing) / 2

            columnSpacing: 40
            columns: page.narrow ? 1 : 2
            rowSpacing: 28
            width: parent.width - 2 * page.margin
            x: page.margin
            y: 32

            // ---- first column
            Column {
                spacing: 28
                width: columns.columnWidth

                Column {
                    spacing: 6
                    width: parent.width

                    Text {
                        color: Theme.text
                        font: Theme.displayMedium.font
                        horizontalAlignment: Text.AlignLeft
                        lineHeight: Theme.displayMedium.lineHeight
                        text: page.t.title
                        width: parent.width
                        wrapMode: Text.Wrap
                    }

                    Body {
                        color: Theme.muted
                        text: page.t.intro
                        width: parent.width
                    }
                }

                Section {
                    title: page.t.styles

                    Repeater {
                        model: [["displayLarge", "Tavrel 44"], ["headlineLarge", "Headline 28"], ["headlineMedium", "Headline 22"], ["titleLarge", "Title large 17"], ["titleMedium", "Title medium 15"], ["bodyLarge", "Body large 15"], ["bodySmall", "Body small 12"], ["labelSmall", "LABEL SMALL 10.5"]]

                        Text {
                            required property var modelData
                            readonly property var style: Theme[modelData[0]]

                            color: style.color
                            elide: Text.ElideRight
                            font: style.font
                            horizontalAlignment: Text.AlignLeft
                            text: modelData[1]
                            width: parent.width
                        }
                    }
                }

                Section {
                    title: page.t.buttons

                    Flow {
                        spacing: 12
                        width: parent.width

                        Button {
                            id: filled

                            bottomPadding: 15
                            font: Theme.buttonLabel.font
                            leftPadding: 20
                            rightPadding: 20
                            text: page.t.continue
                            topPadding: 15

                            background: Rectangle {
                                color: Theme.filledButtonBackground
                                radius: height / 2
                            }
                            contentItem: Text {
                                color: Theme.filledButtonForeground
                                font: filled.font
                                horizontalAlignment: Text.AlignHCenter
                                text: filled.text
                                verticalAlignment: Text.AlignVCenter
                            }
                        }

                        Button {
                            id: textButton

                            flat: true
                            font: Theme.buttonLabel.font
                            height: filled.height
                            text: page.t.later

                            background: Rectangle {
                                color: textButton.hovered ? Theme.splash : "transparent"
                                radius: height / 2
                            }
                            contentItem: Text {
                                color: Theme.accent
                                font: textButton.font
                                horizontalAlignment: Text.AlignHCenter
                                text: textButton.text
                                verticalAlignment: Text.AlignVCenter
                            }
                        }
                    }
                }

                Section {
                    title: page.t.search

                    PremiumSearchField {
                        hint: page.t.searchHint
                        width: parent.width
                    }

                    PremiumSearchField {
                        id: focusedField

                        hint: page.t.searchHint
                        text: "al-Baqarah"
                        width: parent.width

                        Component.onCompleted: field.forceActiveFocus()
                    }
                }

                Section {
                    title: page.t.segmented

                    PremiumSegmented {
                        options: [{
                                "value": "day",
                                "label": page.t.day
                            }, {
                                "value": "week",
                                "label": page.t.week
                            }, {
                                "value": "month",
                                "label": page.t.month
                            }]
                        value: page.segmentValue
                        width: parent.width

                        onSelected: value => page.segmentValue = value
                    }

                    PremiumSegmented {
                        options: [{
                                "value": 0,
                                "label": "Shafi'i"
                            }, {
                                "value": 1,
                                "label": "Hanafi"
                            }]
                        value: 7
                        width: parent.width
                    }
                }

                Section {
                    title: page.t.citations

                    Flow {
                        spacing: 8
                        width: parent.width

                        Repeater {
                            model: ["Q 2:255", "Quran 94:5", "Muslim 1218", "Abu Dawud 2357", "Hisnul Muslim"]

                            CitationChip {
                                required property string modelData

                                text: modelData
                            }
                        }
                    }
                }
            }

            // ---- second column
            Column {
                spacing: 28
                width: columns.columnWidth

                Section {
                    title: page.t.mihrab

                    MihrabCard {
                        spacing: 10
                        width: parent.width

                        Kicker {
                            text: page.t.verse
                            width: parent.width
                        }

                        Text {
                            color: Theme.text
                            font: Theme.headlineMedium.font
                            horizontalAlignment: Text.AlignLeft
                            lineHeight: Theme.headlineMedium.lineHeight
                            text: page.t.verseText
                            width: parent.width
                            wrapMode: Text.Wrap
                        }

                        CitationChip {
                            anchors.left: parent.left
                            text: page.language === "id" ? "QS. Al-Insyirah [94]: 6" : "Q 94:6"
                        }
                    }
                }

                Section {
                    title: page.t.status

                    Flow {
                        spacing: 18
                        width: parent.width

                        Repeater {
                            model: [["onTime", true, "fajr"], ["inJamaah", true, "dhuhr"], ["prayed", true, "asr"], ["missed", true, "maghrib"], ["notLogged", true, "isha"], ["notLogged", false, "isha"]]

                            Column {
                                id: statusSample

                                required property var modelData

                                spacing: 6

                                PrayerStatusDot {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    due: statusSample.modelData[1]
                                    size: 26
                                    status: statusSample.modelData[0]
                                }

                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    color: Theme.muted
                                    font: Theme.bodySmall.font
                                    text: page.t[statusSample.modelData[2]]
                                }
                            }
                        }
                    }

                    Flow {
                        spacing: 14
                        width: parent.width

                        Repeater {
                            model: ["onTime", "inJamaah", "prayed", "missed", "notLogged"]

                            PrayerStatusDot {
                                required property string modelData

                                due: false
                                size: 22
                                status: modelData
                            }
                        }
                    }
                }

                Section {
                    title: page.t.ornaments

                    Flow {
                        spacing: 22
                        width: parent.width

                        IslamicStar {
                            size: 56

                            Text {
                                color: Theme.goldText
                                font: Theme.monoFont(16, 700)
                                text: "2"
                            }
                        }

                        IslamicStar {
                            size: 28

                            Text {
                                color: Theme.goldText
                                font: Theme.monoFont(12, 700)
                                text: "114"
                            }
                        }

                        AyahMedallion {
                            number: 7
                        }

                        AyahMedallion {
                            number: 255
                        }

                        MushafAyahMarker {
                            label: "5"
                        }

                        MushafAyahMarker {
                            label: " 286 "
                        }

                        MushafAyahMarker {
                            label: ""
                        }

                        MushafAyahMarker {
                            label: "12"
                            size: 40
                        }
                    }
                }

                Section {
                    title: page.t.pattern

                    Rectangle {
                        border.color: Theme.border
                        clip: true
                        color: Theme.surface
                        height: 120
                        radius: Theme.cardRadius
                        width: parent.width

                        IslamicPatternBackground {
                            anchors.fill: parent
                            cornerRadius: Theme.cardRadius
                            patternOpacity: 0.05
                            tileSize: 80
                        }

                        Text {
                            anchors.centerIn: parent
                            color: Theme.text
                            font: Theme.titleLarge.font
                            text: "سورة البقرة"
                        }
                    }
                }

                Section {
                    title: page.t.throttle

                    ThrottledSemantics {
                        anchors.left: parent.left
                        label: page.t.bearing + " " + page.bearingValue

                        Row {
                            spacing: 10

                            Text {
                                id: bearingNumber

                                color: Theme.accent
                                font: Theme.headlineLarge.font
                                text: page.bearingValue
                            }

                            Text {
                                anchors.baseline: bearingNumber.baseline
                                color: Theme.muted
                                font: Theme.bodySmall.font
                                text: page.t.bearing + " " + page.bearingValue
                            }
                        }
                    }
                }

                Section {
                    title: page.t.icons

                    Flow {
                        spacing: 16
                        width: parent.width

                        Repeater {
                            model: [["search", false], ["close", false], ["arrow_back", false], ["chevron_right", false], ["menu_book", false], ["menu_book", true], ["mosque", true], ["favorite", true], ["settings", false]]

                            Icon {
                                required property var modelData

                                color: modelData[1] ? Theme.accent : Theme.muted
                                filled: modelData[1]
                                name: modelData[0]
                            }
                        }
                    }
                }

                Section {
                    title: page.t.screen

                    Flow {
                        spacing: 12
                        width: parent.width

                        Repeater {
                            model: ["empty", "error"]

                            Item {
                                required property string modelData

                                height: Math.max(230, frame.implicitHeight)
                                width: page.narrow ? parent.width : (parent.width - 12) / 2

                                ScreenBase {
                                    id: frame

                                    anchors.fill: parent
                                    radius: Theme.cardRadius
                                    retryable: true
                                    showBack: true
                                    status: parent.modelData
                                    title: page.t.screenTitle
                                }

                                Rectangle {
                                    anchors.fill: parent
                                    border.color: Theme.border
                                    color: "transparent"
                                    radius: Theme.cardRadius
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
