/*
 * Checks the path from a JSON document of official month starts to corrections of the Umm al-Qura
 * table. parseOfficialMonths picks one country's usable entries, and hijriAdjustments spreads them
 * over neighbouring months so that months keep 29 or 30 days where they can. The helpers let the
 * test data speak in days relative to the table's own start, so a row shows the shift instead of
 * absolute day numbers.
 */
#include "app/core/hijri/official_months.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {
// Day number of the table's start of a Hijri month.
std::int32_t tableStart(int y, int m) { return static_cast<std::int32_t>(mcjdnOf(*ummAlQuraStart(y, m))); }
// Running month number with 1/1 as 0, the key that hijriAdjustments uses: 1447/8 gives 12 * 1446 +
// 7 = 17359.
int monthNumber(int y, int m) { return 12 * (y - 1) + (m - 1); }

// "1447/8+2 1447/9-1": months with an offset in days from the table's start.
std::vector<std::pair<int, int>> parseOffsets(const QString& text, std::vector<std::pair<int, int>>* yearMonths) {
  std::vector<std::pair<int, int>> out;
  for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const int slash = item.indexOf(QLatin1Char('/'));
    // The sign ends the month and begins the offset. In "1447/9-1" no plus is found and the last
    // minus is at index 6, so the month is "9" and the offset "-1". An item needs a sign even
    // without a shift, as in "1447/5+0".
    int sign = item.indexOf(QLatin1Char('+'));
    if (sign < 0) sign = item.lastIndexOf(QLatin1Char('-'));
    const int y = item.left(slash).toInt();
    const int m = item.mid(slash + 1, sign - slash - 1).toInt();
    const int offset = item.mid(sign).toInt();
    out.push_back({monthNumber(y, m), offset});
    if (yearMonths) yearMonths->push_back({y, m});
  }
  return out;
}

Json doc(const Json& entries) { return Json{{"countries", {{"ID", entries}}}}; }
}  // namespace

class TestOfficialMonths : public QObject {
  Q_OBJECT

 private slots:
  void dayNumbersAndTableStarts() {
    // Day 0 is 16 November 1858, one day before the epoch of the Modified Julian Date, so 14 March
    // 1937 is 28607 and not 28606.
    QCOMPARE(mcjdnOf(QDate(1858, 11, 16)), std::int64_t{0});
    QCOMPARE(mcjdnOf(QDate(1937, 3, 14)), std::int64_t{28607});
    QCOMPARE(ummAlQuraStart(1356, 1), std::optional<QDate>(QDate(1937, 3, 14)));
    QCOMPARE(ummAlQuraStart(1446, 9), std::optional<QDate>(QDate(2025, 3, 1)));
    QCOMPARE(ummAlQuraStart(1355, 12), std::nullopt);
    QCOMPARE(ummAlQuraStart(1501, 2), std::nullopt);
    const OfficialMonthStart s{1446, 9, QDate(2025, 3, 1)};
    QCOMPARE(s.toString(), QStringLiteral("OfficialMonthStart(1446/9 from 2025-3-1)"));
    QCOMPARE(s, (OfficialMonthStart{1446, 9, QDate(2025, 3, 1)}));
    QVERIFY(!(s == OfficialMonthStart{1446, 9, QDate(2025, 3, 2)}));
    QCOMPARE(qHash(s), qHash(OfficialMonthStart{1446, 9, QDate(2025, 3, 1)}));
  }

  void parse_data() {
    QTest::addColumn<QByteArray>("entries");  // the array under "ID"
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("expected");  // accepted entries, "y/m=yyyy-MM-dd" joined by blanks

    const QByteArray ramadan = R"([{"y": 1446, "m": 9, "start": "2025-03-01"}])";
    QTest::newRow("lower case with a blank") << ramadan << "id "
                                             << "1446/9=2025-03-01";
    QTest::newRow("other country") << ramadan << "SA"
                                   << "";
    QTest::newRow("blank country") << ramadan << "  "
                                   << "";
    // Two days either way is the limit: 3 March is +2 and used, 4 March is +3 and dropped.
    // Downwards, February 2025 has 28 days, so the 27th is -2 and the 26th is -3.
    QTest::newRow("two days later used") << QByteArray(R"([{"y": 1446, "m": 9, "start": "2025-03-03"}])") << "ID"
                                         << "1446/9=2025-03-03";
    QTest::newRow("two days earlier used") << QByteArray(R"([{"y": 1446, "m": 9, "start": "2025-02-27"}])") << "ID"
                                           << "1446/9=2025-02-27";
    QTest::newRow("three days later ignored") << QByteArray(R"([{"y": 1446, "m": 9, "start": "2025-03-04"}])") << "ID"
                                              << "";
    QTest::newRow("three days earlier ignored") << QByteArray(R"([{"y": 1446, "m": 9, "start": "2025-02-26"}])") << "ID"
                                                << "";
    // The third entry loses although it matches the table exactly, because order in the array
    // decides and not closeness.
    QTest::newRow("first per month wins")
        << QByteArray(R"([{"y": 1446, "m": 9, "start": "2025-03-02"}, {"y": 1446, "m": 10, "start": "2025-03-30"},
                         {"y": 1446, "m": 9, "start": "2025-03-01"}])")
        << "ID"
        << "1446/9=2025-03-02 1446/10=2025-03-30";
    // 9 March is 8 days off and dropped. Only an accepted entry may claim its month, so the check
    // for duplicates has to come after the check of the range.
    QTest::newRow("a failing entry does not block a later one")
        << QByteArray(R"([{"y": 1446, "m": 9, "start": "2025-03-09"}, {"y": 1446, "m": 9, "start": "2025-03-01"}])")
        << "ID"
        << "1446/9=2025-03-01";
    // Many of these carry the table's own date, so the range check would let them through and the
    // broken form alone has to stop them. A number must be a JSON integer (1446.0 fails), and the
    // date needs ten ASCII characters in yyyy-MM-dd form that name a real day.
    QTest::newRow("malformed entries skipped")
        << QByteArray(R"([{"y": 1446.5, "m": 9, "start": "2025-03-01"}, {"y": 1446, "m": "9", "start": "2025-03-01"},
                         {"y": 1446, "m": 9, "start": "2025-3-1"}, {"y": 1446, "m": 8, "start": "2025-02-30"},
                         {"y": 1446.0, "m": 9, "start": "2025-03-01"}, {"y": 1446, "m": 13, "start": "2026-02-18"},
                         {"y": 1446, "m": 0, "start": "2024-09-04"}, {"y": 1446, "m": 9, "start": 20250301},
                         {"y": 1446, "m": 9}, ["1446", 9, "2025-03-01"], 7, null,
                         {"y": 1446, "m": 9, "start": "2025-03-01T00:00"}, {"y": 1446, "m": 9, "start": "٢٠٢٥-٠٣-٠١"},
                         {"y": 99999999999, "m": 9, "start": "2025-03-01"}, {"y": true, "m": 9, "start": "2025-03-01"}])")
        << "ID"
        << "";
    // In a raw literal \n stays as two characters, which the JSON parser turns into a real
    // newline.
    QTest::newRow("start trimmed") << QByteArray(R"([{"y": 1446, "m": 9, "start": " 2025-03-01\n"}])") << "ID"
                                   << "1446/9=2025-03-01";
    // Without a table start there is nothing to measure the two days against, so such months are
    // dropped.
    QTest::newRow("outside the table") << QByteArray(R"([{"y": 1355, "m": 12, "start": "1937-02-13"},
                                                       {"y": 1501, "m": 2, "start": "2077-12-16"}])")
                                       << "ID"
                                       << "";
    QTest::newRow("not an array") << QByteArray(R"({"y": 1446, "m": 9, "start": "2025-03-01"})") << "ID"
                                  << "";
  }
  void parse() {
    QFETCH(QByteArray, entries);
    QFETCH(QString, country);
    QFETCH(QString, expected);
    const auto starts = parseOfficialMonths(doc(Json::parse(entries.toStdString())), country);
    QStringList got;
    for (const auto& s : starts) {
      got << QStringLiteral("%1/%2=%3").arg(s.y).arg(s.m).arg(s.start.toString(Qt::ISODate));
    }
    QCOMPARE(got.join(QLatin1Char(' ')), expected);
  }

  void parseWithoutDocumentOrCountry() {
    const Json ramadan = doc(Json::parse(R"([{"y": 1446, "m": 9, "start": "2025-03-01"}])"));
    QVERIFY(parseOfficialMonths(std::nullopt, QStringLiteral("ID")).empty());
    QVERIFY(parseOfficialMonths(ramadan, std::nullopt).empty());
    QVERIFY(parseOfficialMonths(Json{{"countries", Json::array()}}, QStringLiteral("ID")).empty());
    QVERIFY(parseOfficialMonths(Json::array(), QStringLiteral("ID")).empty());
    // The same document does yield an entry once both arguments are there, so the first two empty
    // results above come from the argument left out.
    QCOMPARE(parseOfficialMonths(ramadan, QStringLiteral("ID")).size(), std::size_t{1});
  }

  // A month lasts 29 or 30 days. A start moved later lengthens the month before it and shortens
  // its own. The expected column lists the official month together with the neighbours that must
  // move to undo that.
  void adjustments_data() {
    QTest::addColumn<QString>("official");  // offsets of the official starts from the table's
    QTest::addColumn<QString>("expected");  // every entry of the corrections, as offsets
    // 1443: Sha'ban 29, Ramadan 30 days.
    QTest::newRow("Ramadan a day later after a 29-day Sha'ban") << "1443/9+1"
                                                                << "1443/9+1";
    // 1446: Sha'ban 29, Ramadan 29, Shawwal 30: Ramadan would have 28 days.
    QTest::newRow("29-day Ramadan a day later moves Shawwal") << "1446/9+1"
                                                              << "1446/9+1 1446/10+1";
    // A zero shift still gives an entry, which pins the month against shifts from its neighbours.
    QTest::newRow("official start equal to the table's") << "1446/9+0"
                                                         << "1446/9+0";
    // 1447: Safar 29, Rabi' I..Jumada I 30, Jumada II 29, Rajab 30, Sha'ban 29, Ramadan 30, Shawwal 29,
    // Dhu al-Qa'dah 30. Backwards, Rajab would have 32 days; forwards, moving Ramadan two days
    // shortens it to 28, so Shawwal and then Dhu al-Qa'dah move a day.
    QTest::newRow("two days later after a 30-day month")
        << "1447/8+2"
        << "1447/3+1 1447/4+1 1447/5+1 1447/6+1 1447/7+2 1447/8+2 1447/9+2 1447/10+1 1447/11+1";
    // 1445: Jumada II 30, Rajab 29, Sha'ban 29, Ramadan 30, Shawwal 29, Dhu al-Qa'dah 29.
    QTest::newRow("two days earlier") << "1445/10-2"
                                      << "1445/7-1 1445/8-1 1445/9-1 1445/10-2 1445/11-1";
    QTest::newRow("the walk stops at another official month")
        << "1447/5+0 1447/8+2"
        << "1447/5+0 1447/6+1 1447/7+2 1447/8+2 1447/9+2 1447/10+1 1447/11+1";
    // Muharram 1356 (29 days): nothing before the table to repair; forwards the shift fades out.
    QTest::newRow("first month of the table") << "1356/1+2"
                                              << "1356/1+2 1356/2+2 1356/3+2 1356/4+1 1356/5+1";
  }
  void adjustments() {
    QFETCH(QString, official);
    QFETCH(QString, expected);
    std::vector<std::pair<int, int>> yearMonths;
    const auto officialOffsets = parseOffsets(official, &yearMonths);
    std::vector<OfficialMonthStart> starts;
    for (std::size_t i = 0; i < yearMonths.size(); ++i) {
      const auto [y, m] = yearMonths[i];
      // The optional is dereferenced unchecked, so rows may only name months inside the table.
      starts.push_back({y, m, ummAlQuraStart(y, m)->addDays(officialOffsets[i].second)});
    }
    std::map<int, std::int32_t> want;
    std::vector<std::pair<int, int>> wantMonths;
    const auto wantOffsets = parseOffsets(expected, &wantMonths);
    for (std::size_t i = 0; i < wantMonths.size(); ++i) {
      // The map holds absolute day numbers, not shifts: 1356/1+2 becomes key 16260 with value
      // 28607 + 2 = 28609.
      want[wantOffsets[i].first] = tableStart(wantMonths[i].first, wantMonths[i].second) + wantOffsets[i].second;
    }
    QCOMPARE(hijriAdjustments(starts), want);
  }

  void adjustmentsOfNothing() { QVERIFY(hijriAdjustments({}).empty()); }
};

QTEST_GUILESS_MAIN(TestOfficialMonths)
#include "tst_official_months.moc"
