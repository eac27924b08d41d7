/*
 * Checks how tajweed markup turns into coloured spans, what the colour and rule-text tables hold,
 * and how a paragraph of spans is laid out, hit-tested and drawn. Parsed spans are flattened to
 * one line of text each, so a whole result compares as a string list and a mismatch shows every
 * attribute at once. The layout tests feed parser output straight into the paragraph, so they
 * depend on the parser as well. No state is shared between the test functions.
 */
#include "app/features/quran/presentation/tajweed_paragraph.h"
#include "app/features/quran/presentation/tajweed_rule_sheets.h"
#include "app/features/quran/presentation/tajweed_rules.h"
#include "app/features/quran/presentation/tajweed_spans.h"
#include "app/shared_ui/arabic_text.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using Kind = TajweedSpan::Kind;

namespace {
// Stands in for the real label builder and joins both arguments, so the expected text proves which
// letters and which class name the parser handed over.
QString label(const QString& letters, const QString& ruleClass) { return letters + "|" + ruleClass; }

// A short text form of spans: kind, text, colour (ARGB hex or -), size, class, clickable, label.
QStringList describe(const QList<TajweedSpan>& spans) {
  QStringList out;
  for (const TajweedSpan& s : spans) {
    const char* kind = s.kind == Kind::plain ? "plain" : s.kind == Kind::rule ? "rule" : "end";
    // An empty field still leaves its separator, hence the double space where a plain span has no
    // class: kind plain, text ab gives "plain[ab] - -  -" once trimming removes the space before
    // the empty label.
    out << QStringLiteral("%1[%2] %3 %4 %5 %6 %7")
               .arg(QLatin1String(kind), s.text,
                    s.color ? QString::number(s.color->rgba(), 16).toUpper() : QStringLiteral("-"),
                    s.fontSize ? QString::number(*s.fontSize) : QStringLiteral("-"), s.ruleClass,
                    s.clickable ? QStringLiteral("click") : QStringLiteral("-"), s.label)
               .trimmed();
  }
  return out;
}
}  // namespace

class TestTajweed : public QObject {
  Q_OBJECT
 private slots:
  // The parser on the markup the server sends and on markup that must stay literal.
  void parse_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("spans");
    QTest::newRow("rule between plain") << "ab<tajweed class=ghunnah>نّ</tajweed>cd" << true
                                        << QStringList{"plain[ab] - -  -", "rule[نّ] FF2E7D32 - ghunnah click نّ|ghunnah",
                                                       "plain[cd] - -  -"};
    // The digit comes back with a space on either side and a fixed size of 14. Of these attributes
    // only the colour depends on the dark flag, as the next row shows with the same markup.
    QTest::newRow("end marker dark") << "<span class=end>٥</span>" << true << QStringList{"end[ ٥ ] FFD4AF37 14  -"};
    QTest::newRow("end marker light") << "<span class=end>٥</span>" << false << QStringList{"end[ ٥ ] FFB07700 14  -"};
    // Tag and attribute match in any case, and the class is reported in lower case, so later table
    // lookups see one spelling.
    QTest::newRow("capitals") << "<TAJWEED CLASS=GHUNNAH>نّ</TAJWEED>" << false
                              << QStringList{"rule[نّ] FF2E7D32 - ghunnah click نّ|ghunnah"};
    // A rule without letters still yields a clickable span; its label then starts with the
    // separator, "|slnt".
    QTest::newRow("several spaces, empty segment")
        << "<tajweed   class=slnt></tajweed>x" << true
        << QStringList{"rule[] FF9E9E9E - slnt click |slnt", "plain[x] - -  -"};
    QTest::newRow("misspelt madd") << "<tajweed class=madda_necesssary>آ</tajweed>" << true
                                   << QStringList{"rule[آ] FFFF8A1A - madda_necesssary click آ|madda_necesssary"};
    // As the class of a tajweed tag, "end" is an ordinary rule: it keeps the marker's colour but
    // gets neither the padding nor the size.
    QTest::newRow("end as a rule class") << "<tajweed class=end>ه</tajweed>" << false
                                         << QStringList{"rule[ه] FFB07700 - end click ه|end"};
    // A class missing from the colour table stays a clickable rule and takes white on dark or
    // black on light.
    QTest::newRow("unknown class dark") << "<tajweed class=foo>ب</tajweed>" << true
                                        << QStringList{"rule[ب] FFFFFFFF - foo click ب|foo"};
    QTest::newRow("unknown class light") << "<tajweed class=foo>ب</tajweed>" << false
                                         << QStringList{"rule[ب] FF000000 - foo click ب|foo"};
    // Each of these departs from the accepted grammar in one way: quotes, a digit or hyphen in the
    // class, a "<" among the letters, no closing tag, or another tag altogether. The whole input
    // must then come back unchanged as a single plain span, so foreign markup is shown as text and
    // never interpreted.
    for (const char* literal :
         {"<tajweed class=\"ghunnah\">نّ</tajweed>", "<tajweed class=ghunnah2>نّ</tajweed>",
          "<tajweed class=ghun-nah>نّ</tajweed>", "<tajweed class=ghunnah>ن<ّ</tajweed>", "<tajweed class=ghunnah>نّ",
          "<img src=x onerror=alert(1)>", "<a href='https://example.com'>link</a>", "<b>bold</b> < 3"}) {
      QTest::newRow(literal) << QString::fromUtf8(literal) << true
                             << QStringList{QStringLiteral("plain[%1] - -  -").arg(QString::fromUtf8(literal))};
    }
    QTest::newRow("empty") << "" << true << QStringList{};
  }
  void parse() {
    QFETCH(QString, markup);
    QFETCH(bool, dark);
    QFETCH(QStringList, spans);
    QCOMPARE(describe(parseTajweedSpans(markup, dark, label)), spans);
  }

  // The paragraph form: every span clickable, the given colour over every rule colour, the
  // background on all but the marker, the marker from the caller.
  void ayahSpans() {
    const QString markup = "ab<tajweed class=ghunnah>نّ</tajweed><span class=end> ٥ </span>";
    QString markerSeen;
    // The brackets mark the caller's work: describe adds one pair and this callback the other, so
    // "end[[٥]]" shows that the returned span was used as it is. The markup has spaces around the
    // digit, yet the callback receives it trimmed.
    const auto marker = [&](const QString& text) {
      markerSeen = text;
      return TajweedSpan{.kind = Kind::endMarker, .text = "[" + text + "]"};
    };
    const auto plain = tajweedAyahSpans(markup, std::nullopt, marker, std::nullopt, true, label);
    QCOMPARE(describe(plain),
             (QStringList{"plain[ab] - -  click", "rule[نّ] FF2E7D32 - ghunnah click نّ|ghunnah", "end[[٥]] - -  -"}));
    QCOMPARE(markerSeen, "٥");
    QVERIFY(!plain[0].background);

    const QColor bg = QColor::fromRgba(0x33FFFF00), ink = QColor::fromRgba(0xFF123456);
    const auto styled = tajweedAyahSpans(markup, bg, marker, ink, false, label);
    // The given ink replaces the rule's green as well as the missing colour of plain text, while
    // the marker keeps whatever the callback set.
    QCOMPARE(styled[0].color, ink);
    QCOMPARE(styled[0].background, bg);
    QCOMPARE(styled[1].color, ink);
    QCOMPARE(styled[1].background, bg);
    QVERIFY(!styled[2].background);
    QCOMPARE(tajweedAyahSpans(markup, bg, marker, std::nullopt, false, label)[1].color, QColor::fromRgba(0xFF2E7D32));
    // A marker holding only spaces is still passed to the callback and still yields its span.
    QCOMPARE(tajweedAyahSpans(u"<span class=end>   </span>", bg, marker, std::nullopt, false, label).size(), 1);
    QCOMPARE(markerSeen, "");
  }

  void colorTables() {
    // The sizes are checked first because a failed QCOMPARE leaves the function, which keeps the
    // loop below from indexing past a shorter table.
    QCOMPARE(tajweedDarkColors().size(), 19);
    QCOMPARE(tajweedLightColors().size(), 19);
    for (int i = 0; i < 19; ++i) QCOMPARE(tajweedDarkColors()[i].first, tajweedLightColors()[i].first);
    QCOMPARE(tajweedDarkColors()[3].first, "madda_necesssary");
    // The misspelt class has its own key in both tables and must look the same as the correct
    // spelling.
    QCOMPARE(tajweed_detail::colorFor("madda_necesssary", false), tajweed_detail::colorFor("madda_necessary", false));
    QCOMPARE(TajweedRules::colorFor("GHUNNAH", true), QColor::fromRgba(0xFF2E7D32));
  }

  // Rule texts: 17 entries; the two colour keys without one fall back to the class.
  void ruleTexts() {
    QCOMPARE(tajweedRules().size(), 17);
    // Walking the colour keys ties the two tables together: 19 colours less the two exceptions
    // make the 17 rule texts.
    for (const auto& [name, colour] : tajweedDarkColors()) {
      const bool hasEntry = name != "madda_necesssary" && name != "end";
      QCOMPARE(tajweedRules().contains(name), hasEntry);
    }
    for (const RuleInfo& r : tajweedRules()) {
      QVERIFY(!r.nameId.isEmpty() && !r.nameAr.isEmpty() && !r.descId.isEmpty() && !r.descAr.isEmpty());
    }
    QCOMPARE(tajweedRuleLabel("GHUNNAH", "en"), "Ghunnah");
    QCOMPARE(tajweedRuleLabel("ham_wasl", "id"), "Hamzah Washal (tidak dibaca)");
    // A language without its own texts falls back to English.
    QCOMPARE(tajweedRuleLabel("ham_wasl", "fr"), "Hamzat al-Waṣl (silent)");
    QCOMPARE(tajweedRuleLabel("madda_necesssary", "ar"), "madda_necesssary");

    const TajweedRuleSheetTexts slnt = tajweedRuleSheetTexts("slnt", "id");
    QCOMPARE(slnt.name, "Huruf tidak dibaca");
    QCOMPARE(slnt.arabic, "");
    QVERIFY(!tajweedRuleSheetTexts("ghunnah", "ar").arabic.isEmpty());
    const TajweedRuleSheetTexts unknown = tajweedRuleSheetTexts("madda_necesssary", "ar");
    QCOMPARE(unknown.name, "madda_necesssary");
    // The fallback sentence is English even when Arabic was asked for.
    QCOMPARE(unknown.description, "Unknown tajweed rule: madda_necesssary.");
    QCOMPARE(TajweedRules::sheetTexts("idgham_wo_ghunnah", "en").value("kicker").toString(), "IDGHAM WO GHUNNAH");
  }

  // Laid out: one region per rule span, on the right in right-to-left text, hit by its centre;
  // a long line wraps; the height is at least lines × the fixed advance (plus the ink's overhang).
  void paragraph() {
    const QFont font = arabicFont({"Amiri Quran", "Amiri"}, 28);
    TajweedParagraph p;
    // The arguments after the font are the line advance, 28 × 1.9 = 53.2, and the width, 600; the
    // midpoint 300 used below follows from that width.
    p.layout(parseTajweedSpans(QStringLiteral("<tajweed class=ghunnah>إِنَّ</tajweed> ٱللَّهَ غَفُورٌ"), true, label), font,
             28 * 1.9, 600);
    QCOMPARE(p.ruleRegions().size(), 1);
    QCOMPARE(p.lineCount(), 1);
    QVERIFY(p.height() >= 28 * 1.9);
    // value(0) yields an empty rectangle if the region has none, so the width check fails cleanly
    // instead of the access going out of range.
    const QRectF r = p.ruleRegions()[0].rects.value(0);
    QVERIFY(r.width() > 0);
    QVERIFY2(r.center().x() > 300, "the first word of right-to-left text is on the right");
    QCOMPARE(p.ruleSpanAt(r.center()), 0);
    // Same line, but near the left edge: a point outside the rule's rectangles gives -1, not the
    // nearest span.
    QCOMPARE(p.ruleSpanAt(QPointF(5, r.center().y())), -1);

    QString longText;
    for (int i = 0; i < 40; ++i) longText += QStringLiteral("ٱلرَّحْمَٰنِ ");
    p.layout(parseTajweedSpans(longText, true, label), font, 40, 300);
    QVERIFY(p.lineCount() >= 3);
    QVERIFY(p.height() >= p.lineCount() * 40);
    // Laying out an empty list on a used paragraph must clear the earlier lines, so the height
    // drops to zero.
    p.layout({}, font, 40, 300);
    QCOMPARE(p.height(), 0.0);
  }

  // 100 KB of unclosed, nested-looking tags and stray "<" is one plain span, laid out and drawn.
  void largeMarkup() {
    QString markup;
    // One round adds 55 characters, so about 1,860 rounds are needed. With no closing tag
    // anywhere, each "<" is a candidate that has to be given up.
    while (markup.size() < 100 * 1024)
      markup += QStringLiteral("<tajweed class=ghunnah><tajweed class=<<span class=end>");
    const auto spans = parseTajweedSpans(markup, true, label);
    QCOMPARE(spans.size(), 1);
    TajweedParagraph p;
    p.layout(spans, arabicFont({"Amiri"}, 28), 50, 700);
    QVERIFY(p.height() > 0);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image so that it is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter painter(&image);
    p.draw(&painter, Qt::white);
  }
};

// Fonts and painting need a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestTajweed)
#include "tst_tajweed.moc"
