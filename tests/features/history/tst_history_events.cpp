/*
 * Checks how a history document becomes a list of events, how the events of one Hijri day are
 * chosen and ordered, and how months, years and dates are labelled per language. The parsing cases
 * start from one valid event and patch it, so a refusal points at the patched member. A faulty
 * event is left out while its neighbours survive, but a faulty document gives an empty list.
 */
#include "app/domain/history/history_event.h"

#include <QTest>

using Json = nlohmann::ordered_json;

namespace {
// A valid event; `patch` replaces or (with null under "-key") removes members.
Json makeEvent(const QString& id, const Json& patch = Json::object()) {
  Json e = {{"id", id.toStdString()},
            {"m", 9},
            {"d", 17},
            {"yearAH", 2},
            {"title", {{"en", "Battle of Badr"}, {"id", "Perang Badar"}, {"ar", "غزوة بدر"}}},
            {"summary", {{"en", "The first battle."}}},
            {"sources", {{{"title", "Ibn Hisham"}, {"ref", "vol. 1"}}}}};
  // Members are replaced whole, not merged: a patch of {"title": {"id": "Judul"}} leaves a title
  // without English.
  for (const auto& [key, value] : patch.items()) {
    // The dash separates a missing member from a null one: "-yearAH" erases yearAH and its value
    // is ignored, while a plain key with null stores the null.
    if (!key.empty() && key[0] == '-') {
      e.erase(key.substr(1));
    } else {
      e[key] = value;
    }
  }
  return e;
}

Json document(const Json& events) { return Json{{"version", 1}, {"events", events}}; }

// An event with every optional member.
Json fullEvent() {
  // Mixes padded, blank and wrongly typed texts with an unknown member. None of these may cost the
  // event, and readsAFullEvent pins what becomes of them.
  return makeEvent(QStringLiteral("badr"),
                   {{"dateNote", {{"en", " Some say 19 Ramadan. "}, {"id", "  "}, {"ar", 5}}},
                    {"link", "/surah/8"},
                    {"sources", {{{"title", "  Ibn Hisham "}, {"ref", " vol. 1 "}}, {{"title", "Tabari"}}}},
                    {"extra", "ignored"}});
}

QStringList idsOf(const HistoryEvents& events) {
  QStringList ids;
  for (const auto& e : events) ids << e.id;
  return ids;
}
}  // namespace

class TestHistoryEvents : public QObject {
  Q_OBJECT

 private slots:
  void readsAFullEvent() {
    const Json full = fullEvent();
    const auto events = parseHistory(document(Json::array({full})));
    QCOMPARE(events.size(), std::size_t{1});
    const HistoryEvent& e = events[0];
    QCOMPARE(e.id, QStringLiteral("badr"));
    QCOMPARE(e.m, 9);
    QCOMPARE(e.d, 17);
    QCOMPARE(e.yearAH, 2);
    QCOMPARE(e.title.en, QStringLiteral("Battle of Badr"));
    QCOMPARE(e.title.ar, std::optional<QString>(QStringLiteral("غزوة بدر")));
    // The Indonesian title exists and is used; the summary has only English, so asking for Arabic
    // falls back to it.
    QCOMPARE(e.title.text(QStringLiteral("id")), QStringLiteral("Perang Badar"));
    QCOMPARE(e.summary.text(QStringLiteral("ar")), QStringLiteral("The first battle."));
    QCOMPARE(e.sources.size(), std::size_t{2});
    // The title of a source is trimmed, while its ref keeps the spaces around it.
    QCOMPARE(e.sources[0].title, QStringLiteral("Ibn Hisham"));
    QCOMPARE(e.sources[0].ref, std::optional<QString>(QStringLiteral(" vol. 1 ")));
    QCOMPARE(e.sources[1].ref, std::nullopt);
    QVERIFY(e.dateNote);
    // English is trimmed. The blank Indonesian text and the number under Arabic both become
    // absent, and neither makes the note or the event invalid.
    QCOMPARE(e.dateNote->en, QStringLiteral("Some say 19 Ramadan."));
    QCOMPARE(e.dateNote->id, std::nullopt);
    QCOMPARE(e.dateNote->ar, std::nullopt);
    QCOMPARE(e.link, std::optional<QString>(QStringLiteral("/surah/8")));
  }

  void eventChecks_data() {
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("valid") << QByteArray("{}") << true;
    // Whole numbers written as doubles are accepted, and eventChecks also compares their values. A
    // fraction such as 9.5 is refused rather than rounded.
    QTest::newRow("m 9.0, d 17.0") << QByteArray(R"({"m": 9.0, "d": 17.0, "yearAH": -13.0})") << true;
    QTest::newRow("m 9.5") << QByteArray(R"({"m": 9.5})") << false;
    QTest::newRow("m text") << QByteArray(R"({"m": "9"})") << false;
    QTest::newRow("m 13") << QByteArray(R"({"m": 13})") << false;
    QTest::newRow("d 0") << QByteArray(R"({"d": 0})") << false;
    // A Hijri month has at most 30 days, so 30 is the last day accepted.
    QTest::newRow("d 30") << QByteArray(R"({"d": 30})") << true;
    QTest::newRow("d 31") << QByteArray(R"({"d": 31})") << false;
    // Years run from negative, before the Hijra, to positive, with no year 0 between. The next
    // row, 1e20, is whole but far beyond an integer's range.
    QTest::newRow("year 0") << QByteArray(R"({"yearAH": 0})") << false;
    QTest::newRow("year huge") << QByteArray(R"({"yearAH": 1e20})") << false;
    QTest::newRow("no year") << QByteArray(R"({"-yearAH": null})") << false;
    QTest::newRow("id empty") << QByteArray(R"({"id": ""})") << false;
    // An id needs to be a non-empty string and may be a blank, unlike a title, which must hold
    // more than spaces.
    QTest::newRow("id a blank") << QByteArray(R"({"id": " "})") << true;
    QTest::newRow("id a number") << QByteArray(R"({"id": 7})") << false;
    QTest::newRow("title en blank") << QByteArray(R"({"title": {"en": " "}})") << false;
    QTest::newRow("title without en") << QByteArray(R"({"title": {"id": "Judul"}})") << false;
    QTest::newRow("title text") << QByteArray(R"({"title": "Badr"})") << false;
    QTest::newRow("no summary") << QByteArray(R"({"-summary": null})") << false;
    QTest::newRow("sources empty") << QByteArray(R"({"sources": []})") << false;
    QTest::newRow("sources missing") << QByteArray(R"({"-sources": null})") << false;
    QTest::newRow("source title blank") << QByteArray(R"({"sources": [{"title": "  "}]})") << false;
    // One bad source refuses the whole event; the good one beside it does not save it.
    QTest::newRow("one bad source of two") << QByteArray(R"({"sources": [{"title": "A"}, {"title": 3}]})") << false;
    QTest::newRow("source ref number") << QByteArray(R"({"sources": [{"title": "A", "ref": 12}]})") << false;
    // Null counts as no ref, whereas the number in the row above is a wrong type and refuses the
    // event.
    QTest::newRow("source ref null") << QByteArray(R"({"sources": [{"title": "A", "ref": null}]})") << true;
    QTest::newRow("source not an object") << QByteArray(R"({"sources": ["A"]})") << false;
    // A note without English refuses the event, though a bad text in another language is merely
    // dropped. Null means no note.
    QTest::newRow("dateNote invalid") << QByteArray(R"({"dateNote": {"id": "x"}})") << false;
    QTest::newRow("dateNote null") << QByteArray(R"({"dateNote": null})") << true;
    // A link must be a route the app can open. A bad one refuses the event instead of being
    // removed from it.
    QTest::newRow("link route") << QByteArray(R"({"link": "/surah/8"})") << true;
    // Two literals keep "//" out of the raw strings of this file: moc would read it as a comment.
    QTest::newRow("link two slashes") << QByteArray(
                                             "{\"link\": \"/"
                                             "/x\"}")
                                      << false;
    QTest::newRow("link web address") << QByteArray(
                                             "{\"link\": \"https:/"
                                             "/example.org/\"}")
                                      << false;
    QTest::newRow("link relative") << QByteArray(R"({"link": "surah/8"})") << false;
    // The form is right, but there are only 114 surahs, so no screen answers to it.
    QTest::newRow("link to no screen") << QByteArray(R"({"link": "/surah/999"})") << false;
    // %2E%2E is an encoded "..", which has to be refused just like the plain form.
    QTest::newRow("link encoded parent step") << QByteArray(R"({"link": "/seerah/%2E%2E/x"})") << false;
    QTest::newRow("link with a backslash") << QByteArray(R"({"link": "/prophets/a\b"})") << false;
    QTest::newRow("link empty") << QByteArray(R"({"link": ""})") << false;
    QTest::newRow("link number") << QByteArray(R"({"link": 8})") << false;
  }
  void eventChecks() {
    QFETCH(QByteArray, patch);
    QFETCH(bool, accepted);
    const auto events =
        parseHistory(document(Json::array({makeEvent(QStringLiteral("e"), Json::parse(patch.toStdString()))})));
    // A refusal shows as an empty list, not as an exception.
    QCOMPARE(events.size(), std::size_t(accepted ? 1 : 0));
    // Only the row with whole-number doubles contains "9.0", so the converted values are checked
    // for that one.
    if (accepted && patch.contains("9.0")) {
      QCOMPARE(events[0].m, 9);
      QCOMPARE(events[0].d, 17);
      QCOMPARE(events[0].yearAH, -13);
    }
  }

  void documentChecks() {
    // The number and the empty array are not objects and are skipped without ending the parse. The
    // second "a" differs in its day, 1 against 17, which shows which of the two was kept.
    const Json events = Json::array({makeEvent(QStringLiteral("a")), 5, makeEvent(QStringLiteral("b")),
                                     makeEvent(QStringLiteral("a"), {{"d", 1}}), Json::array()});
    QCOMPARE(idsOf(parseHistory(document(events))), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(parseHistory(document(events))[0].d, 17);  // first of the same id wins
    // The version must be the number 1: a 2, the text "1" and a missing version all give no
    // events, although the events themselves are fine. The same goes for events that are not an
    // array, a root that is not an object, and no document at all.
    QVERIFY(parseHistory(Json{{"version", 2}, {"events", events}}).empty());
    QVERIFY(parseHistory(Json{{"version", "1"}, {"events", events}}).empty());
    QVERIFY(parseHistory(Json{{"events", events}}).empty());
    QVERIFY(parseHistory(Json{{"version", 1}, {"events", Json::object()}}).empty());
    QVERIFY(parseHistory(Json::array()).empty());
    QVERIFY(parseHistory(std::nullopt).empty());
  }

  void eventsOfADay() {
    // The years stand as 40, -13 and 2 in the document, so the expected order -13, 2, 40 can only
    // come from sorting by year.
    const auto events = parseHistory(document(Json::array(
        {makeEvent(QStringLiteral("late"), {{"yearAH", 40}}), makeEvent(QStringLiteral("other"), {{"d", 18}}),
         makeEvent(QStringLiteral("early"), {{"yearAH", -13}}), makeEvent(QStringLiteral("mid"), {{"yearAH", 2}})})));
    QCOMPARE(idsOf(eventsOn(events, 9, 17)),
             (QStringList{QStringLiteral("early"), QStringLiteral("mid"), QStringLiteral("late")}));
    QCOMPARE(idsOf(eventsOn(events, 9, 18)), QStringList{QStringLiteral("other")});
    // Day 17 exists in month 9 only, so the month has to match as well as the day.
    QVERIFY(eventsOn(events, 10, 17).empty());
  }

  // French has no names of its own and gets the English transliteration, while Indonesian has its
  // own spelling and Arabic its own script.
  void monthNames_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("en 1") << 1 << "en" << QStringLiteral("Muḥarram");
    QTest::newRow("en 9") << 9 << "en" << QStringLiteral("Ramaḍān");
    QTest::newRow("fr 9") << 9 << "fr" << QStringLiteral("Ramaḍān");
    QTest::newRow("id 8") << 8 << "id" << QStringLiteral("Syakban");
    QTest::newRow("id 12") << 12 << "id" << QStringLiteral("Zulhijah");
    QTest::newRow("ar 3") << 3 << "ar" << QStringLiteral("ربيع الأول");
    QTest::newRow("ar 11") << 11 << "ar" << QStringLiteral("ذو القعدة");
    QTest::newRow("en 12") << 12 << "en" << QStringLiteral("Dhū al-Ḥijjah");
  }
  void monthNames() {
    QFETCH(int, month);
    QFETCH(QString, language);
    QFETCH(QString, name);
    QCOMPARE(hijriMonthName(month, language), name);
  }

  // The sign of the year selects the era and only its size is printed: -13 gives "13 BH" in
  // English and "13 SH" in Indonesian. Arabic also changes the digits, and German falls back to
  // English.
  void labels_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("yearLabel");
    QTest::addColumn<QString>("dateLabel");
    QTest::newRow("en after") << 2 << "en"
                              << "2 AH" << QStringLiteral("17 Ramaḍān 2 AH");
    QTest::newRow("id after") << 2 << "id"
                              << "2 H" << QStringLiteral("17 Ramadan 2 H");
    QTest::newRow("en before") << -13 << "en"
                               << "13 BH" << QStringLiteral("17 Ramaḍān 13 BH");
    QTest::newRow("id before") << -13 << "id"
                               << "13 SH" << QStringLiteral("17 Ramadan 13 SH");
    QTest::newRow("ar before") << -13 << "ar" << QStringLiteral("١٣ ق.هـ") << QStringLiteral("١٧ رمضان ١٣ ق.هـ");
    QTest::newRow("ar after") << 1446 << "ar" << QStringLiteral("١٤٤٦ هـ") << QStringLiteral("١٧ رمضان ١٤٤٦ هـ");
    QTest::newRow("de uses en") << 1 << "de"
                                << "1 AH" << QStringLiteral("17 Ramaḍān 1 AH");
  }
  void labels() {
    QFETCH(int, year);
    QFETCH(QString, language);
    QFETCH(QString, yearLabel);
    QFETCH(QString, dateLabel);
    // Only the date fields are filled, as both labels are made from these and the language.
    HistoryEvent e;
    e.m = 9;
    e.d = 17;
    e.yearAH = year;
    QCOMPARE(historyYearLabel(e, language), yearLabel);
    QCOMPARE(historyDateLabel(e, language), dateLabel);
  }
};

QTEST_GUILESS_MAIN(TestHistoryEvents)
#include "tst_history_events.moc"
