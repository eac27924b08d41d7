/*
 * Checks how announcements are read from JSON and turned into dated occurrences. Small patches are
 * merged into one valid item, which goes through parseItem() alone or through parseAnnouncements()
 * as part of a document. The parsed result is then matched against version and platform limits, or
 * expanded into moments inside a time window and compared as "id@time" strings. Several tests use
 * the Europe/Berlin and Asia/Jakarta zones to cover clock changes and the difference between
 * wall-clock and absolute times.
 */
#include "app/domain/notifications/announcements.h"

#include <QtTest>

#include <ctime>

using Json = nlohmann::ordered_json;
using announcements_detail::parseItem;

namespace {

// A valid one-off item with `patch` merged in (a null member removes it).
Json item(const char* patch = "{}") {
  Json base =
      Json::parse(R"({"id":"eid-2027","at":"2027-03-01T08:00","text":{"en":{"title":"Eid","body":"Mubarak"}}})");
  // Follows JSON Merge Patch: objects merge member by member, while arrays and plain values are
  // replaced whole. So {"text":{"en":{"body":""}}} empties the body but keeps the title "Eid".
  base.merge_patch(Json::parse(patch));
  return base;
}

// Takes raw JSON values rather than parsed announcements, so a test can mix broken elements with
// valid ones.
Json document(const std::vector<Json>& items, int version = 1) {
  Json doc{{"version", version}, {"items", Json::array()}};
  for (const auto& i : items) doc["items"].push_back(i);
  return doc;
}

QStringList idsOf(const std::vector<Announcement>& list) {
  QStringList ids;
  for (const auto& a : list) ids << a.id;
  return ids;
}

// ISO text includes the UTC offset for a moment in a named zone but none for one in plain local
// time, so the expected strings differ between tests with and without an explicit zone.
QStringList momentsOf(const std::vector<AnnouncementOccurrence>& list) {
  QStringList out;
  for (const auto& o : list) out << o.announcement.id + "@" + o.at.toString(Qt::ISODate);
  return out;
}

// Stops the whole run if the patch is refused, so that a typing error in a fixture can't pass for
// a result of the code under test.
Announcement announcementFrom(const char* patch) {
  auto a = parseItem(item(patch));
  if (!a) qFatal("fixture item refused: %s", patch);
  return *a;
}

}  // namespace

class TestAnnouncements : public QObject {
  Q_OBJECT

 private slots:
  // The device's zone for the overloads without one.
  void initTestCase() {
    // Must run before a test asks for local time; the expected values in deviceZoneByDefault()
    // rely on Berlin's clock change.
    qputenv("TZ", "Europe/Berlin");
    tzset();
  }

  // Each row changes the valid base item in one respect where it can, so that a refusal points to
  // a single rule. Rows often come in pairs on both sides of a limit.
  void itemRules_data() {
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("accepted");
    // The patch is kept as bytes because some rows contain UTF-8 written as escapes.
    auto row = [](const char* name, const QByteArray& patch, bool ok) { QTest::newRow(name) << patch << ok; };
    row("base", "{}", true);
    row("short id with hyphen", R"({"id":"a-1"})", true);
    // 64 characters is the longest id accepted and 65 is refused. At the short end "a-1" passes
    // with three while "ab" fails with two.
    row("id of 64", R"({"id":")" + QByteArray(64, 'a') + R"("})", true);
    row("id of 65", R"({"id":")" + QByteArray(65, 'a') + R"("})", false);
    row("id of 2", R"({"id":"ab"})", false);
    row("underscore", R"({"id":"ramadan_2027"})", false);
    row("capitals", R"({"id":"RAMADAN"})", false);
    row("trailing hyphen", R"({"id":"abc-"})", false);
    row("double hyphen", R"({"id":"eid--2027"})", false);
    row("leading hyphen", R"({"id":"-eid"})", false);
    // The escapes are Arabic-Indic digits in UTF-8. Unicode counts them as digits, so a general
    // "is it a digit" test would let them through; only ASCII ones are accepted.
    row("arabic-indic digits in id", "{\"id\":\"eid-\xd9\xa2\xd9\xa0\"}", false);
    row("id a number", R"({"id":12345})", false);
    row("no id", R"({"id":null})", false);
    // The date has to exist in the calendar, not merely look like one: 2027 has no 29 February,
    // 2028 does.
    row("29 February of a common year", R"({"at":"2027-02-29T08:00"})", false);
    row("29 February of a leap year", R"({"at":"2028-02-29T08:00"})", true);
    row("hour 24", R"({"at":"2027-01-15T24:00"})", false);
    row("minute 60", R"({"at":"2027-01-15T08:60"})", false);
    row("month 13", R"({"at":"2027-13-01T08:00"})", false);
    row("month 0", R"({"at":"2027-00-01T08:00"})", false);
    // The time stops at minutes; a zone may follow, as the next two rows show, but seconds may
    // not.
    row("seconds", R"({"at":"2027-01-15T08:00:00"})", false);
    row("zoned Z", R"({"at":"2027-01-15T08:00Z"})", true);
    row("zoned offset", R"({"at":"2027-01-15T08:00+07:00"})", true);
    row("arabic-indic digits in at", "{\"at\":\"2027-01-15T\xd9\xa0\xd9\xa8:00\"}", false);
    row("no at", R"({"at":null})", false);
    // A one-off item may have an end date, though it needs none. The repeating rows below are
    // refused without it.
    row("once with until", R"({"until":"2027-03-05"})", true);
    row("until not a real date", R"({"until":"2027-02-30"})", false);
    row("until with time", R"({"until":"2027-03-05T00:00"})", false);
    row("daily without until", R"({"repeat":"daily"})", false);
    row("daily with until", R"({"repeat":"daily","until":"2027-03-05"})", true);
    // Days run from 1 to 7 and may come in any order, but not twice.
    row("weekly 1 and 7", R"({"repeat":{"weekly":[7,1]},"until":"2027-03-05"})", true);
    row("weekly 8", R"({"repeat":{"weekly":[8]},"until":"2027-03-05"})", false);
    row("weekly 0", R"({"repeat":{"weekly":[0]},"until":"2027-03-05"})", false);
    row("weekly repeated day", R"({"repeat":{"weekly":[5,5]},"until":"2027-03-05"})", false);
    row("weekly empty", R"({"repeat":{"weekly":[]},"until":"2027-03-05"})", false);
    row("weekly day as text", R"({"repeat":{"weekly":["5"]},"until":"2027-03-05"})", false);
    // An extra member beside "weekly" makes the whole repeat invalid instead of being ignored.
    row("weekly second member", R"({"repeat":{"weekly":[5],"daily":true},"until":"2027-03-05"})", false);
    row("repeat other text", R"({"repeat":"monthly","until":"2027-03-05"})", false);
    row("platforms windows and android", R"({"platforms":["windows","android"]})", true);
    // Linux can't be named in a platform list, so an item with such a list can't be aimed at it;
    // an item without one still fits there.
    row("platforms linux", R"({"platforms":["linux"]})", false);
    row("platforms empty", R"({"platforms":[]})", false);
    row("platforms a text", R"({"platforms":"windows"})", false);
    row("minVersion", R"({"minVersion":"1.9.0","maxVersion":"2.1.0"})", true);
    // A limit needs exactly three pieces and no build number. The running version is treated more
    // loosely: fits_data() has "2.1.0+7".
    row("minVersion of two pieces", R"({"minVersion":"1.9"})", false);
    row("maxVersion with build", R"({"maxVersion":"2.1.0+7"})", false);
    // English is required even if another language is complete. Removing it through null leaves
    // the Indonesian text alone.
    row("no English", R"({"text":{"en":null,"id":{"title":"a","body":"b"}}})", false);
    // Blank counts as empty, and a faulty text in a known language refuses the whole item,
    // although the English one is valid.
    row("blank Indonesian title", R"({"text":{"id":{"title":"   ","body":"b"}}})", false);
    row("Arabic not an object", R"({"text":{"ar":"x"}})", false);
    row("empty English body", R"({"text":{"en":{"body":""}}})", false);
    // An unknown language isn't looked at, so even a number in place of its text does no harm.
    row("other languages ignored", R"({"text":{"fr":5}})", true);
    row("text not an object", R"({"text":"hello"})", false);
    // An in-app path or an https link on the app's own domain is accepted. Empty segments, parent
    // steps, plain http, other hosts and links with a user name are refused.
    row("open in-app", R"({"open":"/dua/morning"})", true);
    // (Texts with "//" are plain literals: moc reads "//" inside a raw literal as a comment.)
    row("open empty segment", "{\"open\":\"/a//b\"}", false);
    row("open parent step", R"({"open":"/../x"})", false);
    row("open plain http", "{\"open\":\"http://" TAVREL_WEB_DOMAIN "/x\"}", false);
    row("open own https", "{\"open\":\"https://" TAVREL_WEB_DOMAIN "/x\"}", true);
    row("open other host", "{\"open\":\"https://example.org/x\"}", false);
    row("open with user", "{\"open\":\"https://u:p@" TAVREL_WEB_DOMAIN "/x\"}", false);
  }
  // Looks only at whether the item is accepted; itemValues() checks what the accepted item
  // contains.
  void itemRules() {
    QFETCH(QByteArray, patch);
    QFETCH(bool, accepted);
    QCOMPARE(parseItem(item(patch.constData())).has_value(), accepted);
  }

  void itemValues() {
    const auto zoned = announcementFrom(R"({"at":"2027-03-01T08:00-05:00"})");
    QVERIFY(!zoned.atIsLocal);
    // The offset is resolved to UTC: 08:00 at -05:00 becomes 13:00.
    QCOMPARE(zoned.at, QDateTime(QDate(2027, 3, 1), QTime(13, 0), Qt::UTC));
    const auto local = announcementFrom(R"({"at":"2027-03-01T08:00"})");
    QVERIFY(local.atIsLocal);
    // A time without a zone keeps its written digits and merely uses UTC as a carrier. Read
    // atIsLocal before treating this value as a real moment.
    QCOMPARE(local.at, QDateTime(QDate(2027, 3, 1), QTime(8, 0), Qt::UTC));
    // The two kinds part here. The local item is 08:00 in whichever zone is asked for, while the
    // zoned one is a fixed moment: 13:00 UTC is 20:00 in Jakarta at +07:00.
    QCOMPARE(local.firstAt(QTimeZone("Asia/Jakarta")),
             QDateTime(QDate(2027, 3, 1), QTime(8, 0), QTimeZone("Asia/Jakarta")));
    QCOMPARE(zoned.firstAt(QTimeZone("Asia/Jakarta")),
             QDateTime(QDate(2027, 3, 1), QTime(20, 0), QTimeZone("Asia/Jakarta")));

    const auto full = announcementFrom(
        R"({"repeat":{"weekly":[5,1,3]},"until":"2027-03-20","platforms":["windows"],"open":"/zakat",)"
        R"("text":{"en":{"title":"  Eid  ","body":"\tbody\n"},"ar":{"title":"a","body":"b"}},"minVersion":"1.0.0"})");
    // Given as [5,1,3] and stored in ascending order.
    QCOMPARE(full.weekly, (QList<int>{1, 3, 5}));
    QCOMPARE(full.repeat, AnnouncementRepeat::weekly);
    QCOMPARE(full.until, QDate(2027, 3, 20));
    // Spaces, tabs and line breaks around the texts are trimmed.
    QCOMPARE(full.text.value("en"), (AnnouncementText{"Eid", "body"}));
    QCOMPARE(full.text.keys(), (QStringList{"ar", "en"}));
    QCOMPARE(full.open, QStringLiteral("/zakat"));
    QCOMPARE(full.minVersion, QStringLiteral("1.0.0"));
    QVERIFY(!full.maxVersion);

    // Only a missing member or a plain false means "no promotion". Other values, even 0 or the
    // text "no", count as one, so a badly written flag errs towards being a promotion.
    QVERIFY(!announcementFrom("{}").promo);
    QVERIFY(!announcementFrom(R"({"promo":false})").promo);
    QVERIFY(announcementFrom(R"({"promo":"no"})").promo);
    QVERIFY(announcementFrom(R"({"promo":0})").promo);
    QVERIFY(announcementFrom(R"({"promo":true})").promo);

    for (const char* bad : {"5", "\"x\"", "null", "[]", "true"}) QVERIFY(!parseItem(Json::parse(bad)));
  }

  void documentRules() {
    QVERIFY(parseAnnouncements(std::nullopt).empty());
    // The item in it is valid, so the version alone empties the result.
    QVERIFY(parseAnnouncements(document({item()}, 2)).empty());
    // The JSON library keeps 1.0 apart from 1 as a floating-point number, and the version has to
    // be an integer.
    QVERIFY(parseAnnouncements(Json::parse(R"({"version":1.0,"items":[]})")).empty());
    QVERIFY(parseAnnouncements(Json::parse(R"({"version":1,"items":{}})")).empty());
    QVERIFY(parseAnnouncements(Json::parse(R"([1,2])")).empty());

    // A bad item never hides the valid ones around it; the first valid item of an id wins.
    const auto list = parseAnnouncements(document({
        Json(5),
        item(R"({"id":"a-1","at":"2027-02-29T08:00"})"),  // invalid, so the later a-1 counts
        item(R"({"id":"b-1"})"),
        Json::array(),
        item(R"({"id":"a-1","text":{"en":{"title":"second"}}})"),
        item(R"({"id":"a-1","text":{"en":{"title":"third"}}})"),
    }));
    // The order follows the accepted elements: b-1 comes before the second a-1, since the first
    // a-1 was dropped for its date and doesn't reserve the id. The third is a duplicate.
    QCOMPARE(idsOf(list), (QStringList{"b-1", "a-1"}));
    QCOMPARE(list[1].text.value("en").title, QStringLiteral("second"));

    std::vector<Json> many;
    for (int i = 0; i < 250; ++i) many.push_back(item(("{\"id\":\"item-" + std::to_string(i) + "\"}").c_str()));
    const auto first200 = parseAnnouncements(document(many));
    // The ids run from item-0 to item-249, so a cut after 200 ends at item-199.
    QCOMPARE(first200.size(), std::size_t(200));
    QCOMPARE(first200.back().id, QStringLiteral("item-199"));

    // A huge array costs only its first 200 elements.
    Json huge{{"version", 1}, {"items", Json::array()}};
    // None of these numbers is a valid item, and the one real item sits behind all 100000 of them.
    // An empty result shows that the limit counts elements looked at, not items accepted.
    for (int i = 0; i < 100000; ++i) huge["items"].push_back(i);
    huge["items"].push_back(item());
    QVERIFY(parseAnnouncements(huge).empty());
  }

  void fits_data() {
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("fits");
    QTest::newRow("no limits") << QByteArray("{}") << "1.0.0"
                               << "linux" << true;
    // Promotions are held back on Windows but pass on Android. Both rows use odd flag values,
    // which the parser already treats as a promotion.
    QTest::newRow("promotion on windows") << QByteArray(R"({"promo":"no"})") << "1.0.0"
                                          << "windows" << false;
    QTest::newRow("promotion on android") << QByteArray(R"({"promo":1})") << "1.0.0"
                                          << "android" << true;
    QTest::newRow("platform listed") << QByteArray(R"({"platforms":["windows"]})") << "1.0.0"
                                     << "windows" << true;
    QTest::newRow("platform list on linux") << QByteArray(R"({"platforms":["windows","macos"]})") << "1.0.0"
                                            << "linux" << false;
    // The build number after "+" is ignored, so 2.1.0+7 is not above a maximum of 2.1.0.
    QTest::newRow("build number within max") << QByteArray(R"({"maxVersion":"2.1.0"})") << "2.1.0+7"
                                             << "linux" << true;
    // As text "1.12.0" would sort before "1.9.0"; by number 12 is above 9.
    QTest::newRow("numbers compared as numbers") << QByteArray(R"({"minVersion":"1.9.0"})") << "1.12.0"
                                                 << "linux" << true;
    QTest::newRow("build number at min") << QByteArray(R"({"minVersion":"1.8.3"})") << "1.8.3+24"
                                         << "linux" << true;
    // Both limits include the version they name; the next rows go one patch step outside on each
    // side.
    QTest::newRow("min inclusive") << QByteArray(R"({"minVersion":"1.8.3"})") << "1.8.3"
                                   << "linux" << true;
    QTest::newRow("below min") << QByteArray(R"({"minVersion":"1.8.4"})") << "1.8.3"
                               << "linux" << false;
    QTest::newRow("above max") << QByteArray(R"({"maxVersion":"1.8.2"})") << "1.8.3"
                               << "linux" << false;
  }
  void fits() {
    QFETCH(QByteArray, patch);
    QFETCH(QString, version);
    QFETCH(QString, platform);
    QFETCH(bool, fits);
    QCOMPARE(announcementFits(announcementFrom(patch.constData()), version, platform), fits);
  }

  // Three numeric pieces are compared from left to right, and a piece that is missing or can't be
  // read counts as 0.
  void versions_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("equal") << "1.2.3"
                           << "1.2.3" << 0;
    QTest::newRow("minor by number") << "1.12.0"
                                     << "1.9.0" << 1;
    // Everything from the hyphen on is cut, so a pre-release ranks equal to its release, not below
    // it.
    QTest::newRow("pre-release cut") << "2.0.0-beta.5"
                                     << "2.0.0" << 0;
    QTest::newRow("missing pieces") << "2"
                                    << "2.0.0" << 0;
    QTest::newRow("fourth piece ignored") << "1.2.3.9"
                                          << "1.2.3" << 0;
    // Read as 1.0.5 against 1.0.4, so the bad piece doesn't stop the comparison and the last one
    // decides.
    QTest::newRow("not a number counts 0") << "1.x.5"
                                           << "1.0.4" << 1;
    QTest::newRow("arabic-indic digits count 0") << "\u0661.0.0"
                                                 << "0.0.0" << 0;
    // A piece too large for the number type becomes 0 rather than a very large value, which leaves
    // 0.0.0 below 0.0.1.
    QTest::newRow("huge piece counts 0") << "99999999999999999999999.0.0"
                                         << "0.0.1" << -1;
    QTest::newRow("lower patch") << "1.2.3"
                                 << "1.2.4" << -1;
  }
  void versions() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int c = compareAnnouncementVersions(a, b);
    // Reduces the result to -1, 0 or 1, because only its sign matters. Swapping the arguments must
    // then give the opposite sign.
    QCOMPARE((c > 0) - (c < 0), sign);
    const int r = compareAnnouncementVersions(b, a);
    QCOMPARE((r > 0) - (r < 0), -sign);
  }

  // 1 March 2027 is a Monday, so the start moment itself gives no occurrence although it lies in
  // the window. The first Friday is the 5th; the next, the 12th, comes after the window closes on
  // the 9th.
  void weeklyOccurrencesInWindow() {
    const QTimeZone zone("Europe/Berlin");
    const auto weekly = announcementFrom(R"({"id":"jumuah","at":"2027-03-01T12:00","repeat":{"weekly":[5]},)"
                                         R"("until":"2027-03-20"})");
    const QDateTime start(QDate(2027, 3, 1), QTime(11, 50), zone);
    const auto out = announcementOccurrences({weekly}, {.end = start.addDays(8), .start = start}, zone);
    QCOMPARE(momentsOf(out), QStringList{"jumuah@2027-03-05T12:00:00+01:00"});
  }

  // Daily at 09:00 local on both sides of the clocks going forward on 28 March.
  void zonedDailyKeepsItsClockTimeAcrossTheChange() {
    const QTimeZone zone("Europe/Berlin");
    const auto daily = announcementFrom(R"({"id":"fajr-talk","at":"2027-03-26T09:00+01:00","repeat":"daily",)"
                                        R"("until":"2027-03-30"})");
    const QDateTime start(QDate(2027, 3, 25), QTime(0, 0), zone);
    const auto out = announcementOccurrences({daily}, {.end = start.addDays(10), .start = start}, zone);
    // The days are counted by the calendar, not in steps of 24 hours. From the 28th the offset is
    // +02:00, so 09:00 there is 07:00 UTC instead of 08:00. The end date, the 30th, is still
    // included.
    QCOMPARE(momentsOf(out), (QStringList{"fajr-talk@2027-03-26T09:00:00+01:00", "fajr-talk@2027-03-27T09:00:00+01:00",
                                          "fajr-talk@2027-03-28T09:00:00+02:00", "fajr-talk@2027-03-29T09:00:00+02:00",
                                          "fajr-talk@2027-03-30T09:00:00+02:00"}));
  }

  // Without a zone the device's local time rules: a written wall-clock time stays 09:00 there.
  void deviceZoneByDefault() {
    const auto daily = announcementFrom(R"({"id":"local-talk","at":"2027-03-27T09:00","repeat":"daily",)"
                                        R"("until":"2027-03-29"})");
    QCOMPARE(daily.firstAt(), QDateTime(QDate(2027, 3, 27), QTime(9, 0)));
    const QDateTime start(QDate(2027, 3, 27), QTime(0, 0));
    const auto out = announcementOccurrences({daily}, {.end = start.addDays(8), .start = start});
    // No offset in these strings, because the moments are in local time; the check below looks at
    // the offset separately.
    QCOMPARE(momentsOf(out), (QStringList{"local-talk@2027-03-27T09:00:00", "local-talk@2027-03-28T09:00:00",
                                          "local-talk@2027-03-29T09:00:00"}));
    // The second entry is 28 March, the day of the change: 7200 seconds is two hours, so summer
    // time already applies at 09:00.
    QCOMPARE(out[1].at.offsetFromUtc(), 7200);
    // A local time inside the skipped hour is moved past it, never invalid.
    QCOMPARE(announcementFrom(R"({"at":"2027-03-28T02:30"})").firstAt(), QDateTime(QDate(2027, 3, 28), QTime(3, 30)));
  }

  void occurrenceWindowAndOrder() {
    const QTimeZone zone("Asia/Jakarta");
    // Asked at 10:00 for the window from 09:50: today's 09:00 is gone, "until" ends it after two more.
    const auto daily = announcementFrom(R"({"id":"daily-one","at":"2027-05-10T09:00","repeat":"daily",)"
                                        R"("until":"2027-05-12"})");
    // 09:00 in Jakarta is 02:00 UTC, so this item, the next one and the second day of the daily
    // one all fall on the same moment. They are passed in as daily, b, a to show that input order
    // doesn't count.
    const auto sameMomentB = announcementFrom(R"({"id":"b-once","at":"2027-05-11T09:00"})");
    const auto sameMomentA = announcementFrom(R"({"id":"a-once","at":"2027-05-11T02:00Z"})");
    const auto soon = announcementFrom(R"({"id":"soon","at":"2027-05-10T09:55"})");  // after the start
    const auto tooLate = announcementFrom(R"({"id":"late","at":"2027-05-19T00:00"})");
    // Its end date lies before its only moment, so it gives nothing, even though that moment is
    // inside the window.
    const auto pastUntil = announcementFrom(R"({"id":"until-before","at":"2027-05-11T12:00","until":"2027-05-10"})");
    const QDateTime start(QDate(2027, 5, 10), QTime(9, 50), zone);
    const QDateTime end(QDate(2027, 5, 18), QTime(0, 0), zone);
    const auto out = announcementOccurrences({daily, sameMomentB, sameMomentA, soon, tooLate, pastUntil},
                                             {.end = end, .start = start}, zone);
    // Sorted by moment, and by id where moments are equal: a-once, b-once, daily-one at 09:00 on
    // the 11th. The item for the 19th lies past the end of the window.
    QCOMPARE(momentsOf(out), (QStringList{"soon@2027-05-10T09:55:00+07:00", "a-once@2027-05-11T09:00:00+07:00",
                                          "b-once@2027-05-11T09:00:00+07:00", "daily-one@2027-05-11T09:00:00+07:00",
                                          "daily-one@2027-05-12T09:00:00+07:00"}));

    // Invalid bounds give nothing instead of an endless walk.
    QVERIFY(announcementOccurrences({daily}, {.end = QDateTime(), .start = start}, zone).empty());
  }
};

// Needs a core application only, so the test runs without a display.
QTEST_GUILESS_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
