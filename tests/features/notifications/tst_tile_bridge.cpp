/*
 * Checks how a queue of widget taps, kept as JSON text, becomes a sorted list of new taps, and how
 * a stored snapshot is brought up to date from the prayer log. Table rows feed pendingToggles and
 * patchSnapshotDots, with QTest running each slot once per row of its _data twin. The number of
 * the last applied tap is read by appliedToggleSeq and decides which taps count as new. The tests
 * share no changing state, and the snapshot tests take the time from a constant, so the clock of
 * the machine has no effect on them.
 */
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/features/notifications/data/tile_bridge.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
QList<qint64> seqs(const QList<ToggleTap>& taps) {
  QList<qint64> out;
  for (const auto& t : taps) out << t.seq;
  return out;
}
// The days in the snapshot rows are counted from this date: 2026-03-10 is today, 03-09 yesterday
// and 03-08 two days old. Moving it means moving those rows and the expected snapshotDay too.
const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 0));
}  // namespace

class TestTileBridge : public QObject {
  Q_OBJECT
 private slots:
  void queuedTapsAreTheNewValidOnesInOrder_data();
  void queuedTapsAreTheNewValidOnesInOrder();
  void aTapCarriesItsStatusAndUnknownTextsAreNotLogged();
  void theSnapshotFollowsTheLogAndTheDay_data();
  void theSnapshotFollowsTheLogAndTheDay();
  void theDesktopEntryPointsDoNothing();
};

// The slots use raw strings, which moc cannot read inside the class body.
void TestTileBridge::queuedTapsAreTheNewValidOnesInOrder_data() {
  QTest::addColumn<QString>("queue");
  QTest::addColumn<qint64>("applied");
  QTest::addColumn<QList<qint64>>("expected");
  // The number goes into %1 first; the two-argument call then fills %2 and %3 in one pass, so text
  // put in for one marker is not searched for the other.
  const auto t = [](int seq, const char* prayer, const char* day) {
    return QStringLiteral(R"({"seq":%1,"prayer":"%2","day":"%3","status":"prayed"})")
        .arg(seq)
        .arg(QLatin1String(prayer), QLatin1String(day));
  };
  // Keeps the taps in the order given, so a row can queue them out of sequence.
  const auto q = [&](std::initializer_list<QString> taps) { return "[" + QStringList(taps).join(',') + "]"; };
  // Tap 2 equals the applied number and is dropped, so the bound is exclusive; 5 and 4 come back
  // sorted as 4, 5. The tap for the day before is kept.
  QTest::newRow("5, 2, 4 after 2") << q({t(5, "asr", "2026-03-10"), t(2, "fajr", "2026-03-10"),
                                         t(4, "isha", "2026-03-09")})
                                   << qint64(2) << QList<qint64>{4, 5};
  QTest::newRow("3, 1, 2 after 1") << q({t(3, "asr", "2026-03-10"), t(1, "asr", "2026-03-10"),
                                         t(2, "asr", "2026-03-10")})
                                   << qint64(1) << QList<qint64>{2, 3};
  // One reason to skip per entry: sunrise is not a prayer that can be logged, 30 February does not
  // exist, "8" is text, 8.5 is not whole and 42 is not an object. A bad entry does not cost the
  // good one after it, so 9 survives.
  QTest::newRow("bad entries skipped") << q({t(6, "sunrise", "2026-03-10"), t(7, "asr", "2026-02-30"),
                                             QStringLiteral(R"({"seq":"8","prayer":"asr","day":"2026-03-10"})"),
                                             QStringLiteral(R"({"seq":8.5,"prayer":"asr","day":"2026-03-10"})"),
                                             QStringLiteral("42"), t(9, "maghrib", "2026-03-10")})
                                       << qint64(0) << QList<qint64>{9};
  QTest::newRow("not a list") << QStringLiteral(R"({"seq":1})") << qint64(0) << QList<qint64>{};
  QTest::newRow("not json") << QStringLiteral("[{") << qint64(0) << QList<qint64>{};
  // The 300 brackets balance, so this differs from the broken text above; the result must still be
  // an empty list.
  QTest::newRow("too deep") << QString(300, u'[') + QString(300, u']') << qint64(0) << QList<qint64>{};
}

void TestTileBridge::queuedTapsAreTheNewValidOnesInOrder() {
  QFETCH(QString, queue);
  QFETCH(qint64, applied);
  QFETCH(QList<qint64>, expected);
  QCOMPARE(seqs(pendingToggles(queue, applied)), expected);
}

void TestTileBridge::aTapCarriesItsStatusAndUnknownTextsAreNotLogged() {
  // An unknown status keeps its tap and reads as notLogged, whereas an unknown prayer name drops
  // the tap altogether.
  const auto taps = pendingToggles(QStringLiteral(R"([{"seq":1,"prayer":"asr","day":"2026-03-10","status":"in_jamaah"},
                         {"seq":2,"prayer":"isha","day":"2026-03-10","status":"sideways"}])"),
                                   0);
  QCOMPARE(taps.size(), 2);
  QCOMPARE(taps[0], (ToggleTap{1, QStringLiteral("asr"), QDate(2026, 3, 10), PrayerStatus::inJamaah}));
  QCOMPARE(taps[1].status, PrayerStatus::notLogged);
  // An absent or unreadable number counts as 0, so a queue numbered from 1 is then taken as wholly
  // new.
  QCOMPARE(appliedToggleSeq(std::nullopt), 0);
  QCOMPARE(appliedToggleSeq(QStringLiteral("17")), 17);
  QCOMPARE(appliedToggleSeq(QStringLiteral("x")), 0);
}

void TestTileBridge::theSnapshotFollowsTheLogAndTheDay_data() {
  QTest::addColumn<QString>("snapshotDay");
  QTest::addColumn<bool>("hasTomorrow");
  QTest::addColumn<QString>("hijri");  // expected "hijriDate" ("null" for null)
  QTest::addColumn<QString>("fajr");   // expected "prayerStatusFajr"
  // Today's snapshot keeps its own date, but its "missed" for fajr gives way to the log's
  // "prayed".
  QTest::newRow("today") << "2026-03-10" << true << "20 Ramadan"
                         << "prayed";
  // The tomorrow block of a snapshot from 9 March describes 10 March, so its values move up, and
  // its "not_logged" stands even though the log has fajr as prayed.
  QTest::newRow("yesterday with tomorrow") << "2026-03-09" << true << "21 Ramadan"
                                           << "not_logged";
  QTest::newRow("yesterday without tomorrow") << "2026-03-09" << false << "null"
                                              << "prayed";
  // Here the tomorrow block describes 9 March, which is also past, so it is not used: the Hijri
  // date becomes null and fajr comes from the log.
  QTest::newRow("two days old") << "2026-03-08" << true << "null"
                                << "prayed";
}

void TestTileBridge::theSnapshotFollowsTheLogAndTheDay() {
  QFETCH(QString, snapshotDay);
  QFETCH(bool, hasTomorrow);
  QFETCH(QString, hijri);
  QFETCH(QString, fajr);
  QJsonObject snapshot{{"snapshotDay", snapshotDay},
                       {"hijriDate", "20 Ramadan"},
                       {"hijriGregorian", "10 March"},
                       {"prayerStatusFajr", "missed"},
                       {"other", 1}};
  if (hasTomorrow)
    snapshot.insert("tomorrow", QJsonObject{{"hijriDate", "21 Ramadan"}, {"prayerStatusFajr", "not_logged"}});
  PrayerDayMap statuses;
  statuses.set(QStringLiteral("fajr"), PrayerStatus::prayed);
  statuses.set(QStringLiteral("asr"), PrayerStatus::onTime);

  const QJsonObject out = patchSnapshotDots(snapshot, statuses, kNow);
  // A missing key is undefined rather than null in Qt's JSON, so it would read as empty text here
  // and fail the rows that expect "null".
  QCOMPARE(out.value("hijriDate").isNull() ? QStringLiteral("null") : out.value("hijriDate").toString(), hijri);
  QCOMPARE(out.value("prayerStatusFajr").toString(), fajr);
  QCOMPARE(out.value("prayerStatusAsr").toString(), QStringLiteral("on_time"));
  QCOMPARE(out.value("prayerStatusIsha").toString(), QStringLiteral("not_logged"));
  QCOMPARE(out.value("snapshotDay").toString(), QStringLiteral("2026-03-10"));
  QCOMPARE(out.value("other").toInt(), 1);
  // The block must be present as an explicit null once the day has moved on, even where the
  // snapshot never had one. The Gregorian text becomes null in the same rows as the Hijri date.
  if (snapshotDay != u"2026-03-10") {
    QVERIFY(out.value("tomorrow").isNull());
    QCOMPARE(out.value("hijriGregorian").isNull(), hijri == u"null");
  }
}

void TestTileBridge::theDesktopEntryPointsDoNothing() {
  TavrelWidgetPublisher::configure();
  // The future has to be finished on return, as nothing here runs an event loop to complete it.
  QVERIFY(widgetBackgroundCallback(QUrl(QStringLiteral("tavrel://toggleprayer?key=asr"))).isFinished());
  QVERIFY(applyQueuedToggles().isFinished());
}

QTEST_GUILESS_MAIN(TestTileBridge)
#include "tst_tile_bridge.moc"
