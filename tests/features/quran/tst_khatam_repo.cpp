#include "app/core/storage/app_paths.h"
#include "app/core/storage/stored_value.h"
#include "app/core/time/day_tick.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <ctime>

namespace {
// A clock the test sets; each read moves it one second on, so every step has its own moment.
struct TestClock {
  std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
  QDateTime operator()() const {
    *now = now->addSecs(1);
    return *now;
  }
  void set(const QDateTime& t) const { *now = t; }
};

QDateTime at(const QString& text) { return QDateTime::fromString(text, Qt::ISODate); }

// Records the events of a stream as short texts ("started", "completed 2").
struct EventLog {
  QStringList events;
  EventLog(KhatamEventStream* stream) {
    QObject::connect(stream, &KhatamEventStream::eventSent, stream, [this](const KhatamEvent& e) {
      if (const auto* c = std::get_if<KhatamCycleCompleted>(&e)) {
        events << QStringLiteral("completed %1").arg(c->number);
      } else {
        events << QStringLiteral("started");
      }
    });
  }
};
}  // namespace

class TestKhatamRepo : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  TestClock _clock;
  std::shared_ptr<AppDatabase> _db;
  std::shared_ptr<PrefsStore> _prefs;
  std::shared_ptr<SettingsRepository> _settings;
  std::shared_ptr<KhatamRepo> _repo;

  // The stored streak and cycle.
  qint64 streakCurrent() const { return StoredValue(*_prefs, stored::quranStreakCurrent).value(); }
  qint64 streakLongest() const { return StoredValue(*_prefs, stored::quranStreakLongest).value(); }
  std::optional<QString> streakLastDay() const { return StoredValue(*_prefs, stored::quranStreakLastDay).read(); }
  bool streakFreezeUsed() const { return StoredValue(*_prefs, stored::quranStreakFreezeUsed).value(); }
  std::optional<QDateTime> cycleStart() const { return khatam::cycleStartedAt(*_prefs); }

  std::vector<SurahRead> reads() {
    std::vector<SurahRead> out;
    for (const auto& row : awaitResult(_db->select({&_db->surahReads(), {}, {{QStringLiteral("surah")}}, {}}))) {
      out.push_back(SurahRead::fromRow(row));
    }
    return out;
  }
  std::vector<KhatamCompletion> completions() {
    std::vector<KhatamCompletion> out;
    for (const auto& row : awaitResult(_db->select({&_db->khatamCompletions(), {}, {{QStringLiteral("id")}}, {}}))) {
      out.push_back(KhatamCompletion::fromRow(row));
    }
    return out;
  }
  void putRead(int surah, const QDateTime& readAt, qint64 count) {
    awaitResult(_db->insertOrUpdate(_db->surahReads(), SurahRead{surah, readAt, count}.toPartialRow()));
  }
  void putCompletions(int n) {
    for (int i = 0; i < n; ++i) {
      KhatamCompletionsCompanion row;
      row.completedAt = QDateTime(QDate(2025, 1, 1 + i), QTime(12, 0));
      awaitResult(_db->insert(_db->khatamCompletions(), row.toPartialRow()));
    }
  }
  void streakOn(bool freeze = false) {
    QVERIFY(_prefs->setBool("s.quranStreakEnabled", true));
    QVERIFY(_prefs->setBool("s.quranStreakFreezeDay", freeze));
  }
  KhatamStats stats() {
    auto watch = _repo->watchStats();
    if (!watch->hasValue()) QSignalSpy(watch.get(), &DbWatchBase::updated).wait(5000);
    return *watch->value();
  }

 private slots:
  void init() {
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
    _clock = TestClock();
    _db = std::make_shared<AppDatabase>(_dir.path());
    _prefs = std::make_shared<PrefsStore>(_dir.filePath("prefs.json"));
    _settings = std::make_shared<SettingsRepository>(_prefs);
    _repo = std::make_shared<KhatamRepo>(_db, _settings, _clock);
  }
  void cleanup() {
    _repo.reset();
    _db.reset();
  }

  void firstReadingRepeatedReadingAndTheCompletingOne() {
    streakOn();
    EventLog log(_repo->events().get());
    awaitResult(_repo->markSurahRead(1));
    auto rows = reads();
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].surah, 1);
    QCOMPARE(rows[0].readCount, 1);
    QVERIFY(qAbs(rows[0].readAt.secsTo(*_clock.now)) <= 3);
    const auto start = cycleStart();
    QVERIFY(start);
    QCOMPARE(log.events, QStringList{"started"});
    QCOMPARE(streakCurrent(), 1);
    QCOMPARE(streakLastDay(), std::optional<QString>("2026-03-05"));
    auto s = stats();
    QCOMPARE(s.surahsRead, 1);
    QCOMPARE(s.juzDone, 0);
    QCOMPARE(s.completions, 0);
    QCOMPARE(s.currentStreak, 1);

    awaitResult(_repo->markSurahRead(1));
    QCOMPARE(reads()[0].readCount, 2);
    QCOMPARE(log.events, QStringList{"started"});
    QCOMPARE(streakCurrent(), 1);

    // Surahs 1..113 (1 a third time), then the last missing one.
    awaitResult(_repo->setCurrentPosition(114));
    QCOMPARE(completions().size(), size_t(0));
    QCOMPARE(cycleStart(), start);
    awaitResult(_repo->markSurahRead(114));
    const auto done = completions();
    QCOMPARE(done.size(), size_t(1));
    QCOMPARE(done[0].startedAt, start);
    QVERIFY(!cycleStart());
    QCOMPARE(log.events, (QStringList{"started", "completed 1"}));
    s = stats();
    QCOMPARE(s.completions, 1);
    QCOMPARE(s.surahsRead, 1);  // surah 1, read three times, already counts in the next cycle
    QCOMPARE(s.juzDone, 0);
  }

  void aResetAfterACompletedCycleCountsTheNextOne() {
    EventLog log(_repo->events().get());
    awaitResult(_repo->setCurrentPosition(114));
    awaitResult(_repo->markSurahRead(114));
    QCOMPARE(log.events, (QStringList{"started", "completed 1"}));
    awaitResult(_repo->resetCycle());
    QVERIFY(reads().empty());

    awaitResult(_repo->markSurahRead(2));
    QCOMPARE(reads()[0].readCount, 2);
    auto s = stats();
    QCOMPARE(s.surahsRead, 1);
    QCOMPARE(s.juzDone, 1);  // juz 2 is surah 2 alone
    QCOMPARE(log.events, (QStringList{"started", "completed 1", "started"}));

    awaitResult(_repo->setCurrentPosition(115 - 1));  // 1..113, 2 a second time
    awaitResult(_repo->markSurahRead(114));
    QCOMPARE(log.events, (QStringList{"started", "completed 1", "started", "completed 2"}));
    QCOMPARE(completions().size(), size_t(2));
    s = stats();
    QCOMPARE(s.completions, 2);
    QCOMPARE(s.surahsRead, 1);  // surah 2, read twice in the cycle
  }

  void resetKeepsCompletionsStreaksAndTheLastReadPosition() {
    streakOn();
    putCompletions(2);
    LastReadRepo lastRead(_db, _clock);
    awaitResult(lastRead.save(36, 12));
    awaitResult(_repo->markSurahRead(36));
    QVERIFY(cycleStart());
    awaitResult(_repo->resetCycle());
    QVERIFY(reads().empty());
    QVERIFY(!cycleStart());
    QCOMPARE(completions().size(), size_t(2));
    QCOMPARE(streakCurrent(), 1);
    QCOMPARE(streakLongest(), 1);
    QCOMPARE(streakLastDay(), std::optional<QString>("2026-03-05"));
    const auto row = awaitResult(_db->selectSingle({&_db->quranLastRead(), {}, {}, 1}));
    QVERIFY(row);
    QCOMPARE(QuranLastReadData::fromRow(*row).surah, 36);
  }

  void setCurrentPositionRecordsTheSurahsBefore_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<int>("rows");
    QTest::newRow("5") << 5 << 4;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("115") << 115 << 0;
    QTest::newRow("-3") << -3 << 0;
  }
  void setCurrentPositionRecordsTheSurahsBefore() {
    QFETCH(int, surah);
    QFETCH(int, rows);
    awaitResult(_repo->setCurrentPosition(surah));
    const auto got = reads();
    QCOMPARE(int(got.size()), rows);
    for (size_t i = 0; i < got.size(); ++i) {
      QCOMPARE(got[i].surah, qint64(i + 1));
      QCOMPARE(got[i].readCount, 1);
      if (i > 0) QVERIFY(got[i].readAt > got[i - 1].readAt);  // in order, one after the other
    }
  }

  void numbersOutsideTheQuranAreRefused_data() {
    QTest::addColumn<int>("surah");
    QTest::newRow("0") << 0;
    QTest::newRow("115") << 115;
    QTest::newRow("-1") << -1;
  }
  void numbersOutsideTheQuranAreRefused() {
    QFETCH(int, surah);
    streakOn();
    QVERIFY(!awaitError(_repo->markSurahRead(surah)).isEmpty());
    QVERIFY(reads().empty());
    QVERIFY(!cycleStart());
    QVERIFY(!_prefs->contains("s.quranStreakCurrent"));
  }

  void aFailedRecordingStopsItsOwnStepsOnly() {
    // Preferences that cannot be written: the first reading fails at its cycle start, after its row.
    QFile blocker(_dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto prefs = std::make_shared<PrefsStore>(_dir.filePath("blocker/prefs.json"));
    auto repo = std::make_shared<KhatamRepo>(_db, std::make_shared<SettingsRepository>(prefs), _clock);
    EventLog log(repo->events().get());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: .*"));
    auto first = repo->markSurahRead(1);
    auto second = repo->markSurahRead(2);
    QCOMPARE(awaitError(first), QStringLiteral("could not store the cycle start"));
    awaitResult(second);  // the start is stored in memory by then: nothing more to write
    QCOMPARE(reads().size(), size_t(2));
    QVERIFY(log.events.isEmpty());
  }

  void recordingsIssuedTogetherDoNotInterleave() {
    EventLog log(_repo->events().get());
    // The reader's last ayah and its next-surah button, at once.
    auto a = _repo->markSurahRead(7);
    auto b = _repo->markSurahRead(7);
    auto c = _repo->markSurahRead(8);
    awaitResult(c);
    QVERIFY(a.isFinished() && b.isFinished());
    const auto rows = reads();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].readCount, 2);
    QCOMPARE(log.events, QStringList{"started"});
  }

  void streak_data() {
    QTest::addColumn<bool>("freeze");
    QTest::addColumn<QStringList>("readings");  // local moments
    QTest::addColumn<QList<int>>("streaks");    // after each reading
    QTest::addColumn<int>("longest");
    QTest::addColumn<bool>("freezeUsed");
    // 2026-03-02 is a Monday.
    QTest::newRow("freeze: Mon Wed Fri") << true
                                         << QStringList{"2026-03-02T10:00", "2026-03-04T10:00", "2026-03-06T10:00"}
                                         << QList<int>{1, 2, 1} << 2 << true;
    QTest::newRow("freeze: Mon Tue Thu, then Sat")
        << true << QStringList{"2026-03-02T10:00", "2026-03-03T10:00", "2026-03-05T10:00", "2026-03-07T10:00"}
        << QList<int>{1, 2, 3, 1} << 3 << true;
    QTest::newRow("freeze: three to Friday, then Monday")
        << true << QStringList{"2026-03-04T10:00", "2026-03-05T10:00", "2026-03-06T10:00", "2026-03-09T08:00"}
        << QList<int>{1, 2, 3, 4} << 4 << false;
    QTest::newRow("no freeze: Tue Thu") << false << QStringList{"2026-03-03T10:00", "2026-03-05T10:00"}
                                        << QList<int>{1, 1} << 1 << false;
    QTest::newRow("two readings in a day")
        << false << QStringList{"2026-03-03T07:00", "2026-03-03T23:00", "2026-03-04T00:10"} << QList<int>{1, 1, 2} << 2
        << false;
    // The clocks go forward in the night to Sunday 29 March: still consecutive days.
    QTest::newRow("across the clock change")
        << false << QStringList{"2026-03-29T12:00", "2026-03-30T00:30"} << QList<int>{1, 2} << 2 << false;
    QTest::newRow("across the clock change back")
        << false << QStringList{"2026-10-24T23:30", "2026-10-25T23:30"} << QList<int>{1, 2} << 2 << false;
  }
  void streak() {
    QFETCH(bool, freeze);
    QFETCH(QStringList, readings);
    QFETCH(QList<int>, streaks);
    QFETCH(int, longest);
    QFETCH(bool, freezeUsed);
    streakOn(freeze);
    QList<int> got;
    for (int i = 0; i < readings.size(); ++i) {
      _clock.set(at(readings[i]));
      awaitResult(_repo->markSurahRead(1 + i));
      got << int(streakCurrent());
    }
    QCOMPARE(got, streaks);
    QCOMPARE(streakLongest(), longest);
    QCOMPARE(streakFreezeUsed(), freezeUsed);
    QCOMPARE(stats().currentStreak, streaks.last());
    QCOMPARE(stats().longestStreak, longest);
  }

  void streakOffWritesNothing() {
    awaitResult(_repo->markSurahRead(1));
    for (const char* key : {"s.quranStreakCurrent", "s.quranStreakLongest", "s.quranStreakLastDay"}) {
      QVERIFY2(!_prefs->contains(key), key);
    }
  }

  void cycleStartKeepsItsMilliseconds_data() {
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("with milliseconds") << QDateTime::fromMSecsSinceEpoch(1765700000123, Qt::UTC) << 1765700000123LL;
    QTest::newRow("before the epoch") << QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC) << -1500LL;
    QTest::newRow("local time") << QDateTime(QDate(2026, 3, 1), QTime(8, 30))
                                << QDateTime(QDate(2026, 3, 1), QTime(8, 30)).toMSecsSinceEpoch();
  }
  void cycleStartKeepsItsMilliseconds() {
    QFETCH(QDateTime, at);
    QFETCH(qint64, ms);
    QVERIFY(khatam::setCycleStartedAt(*_prefs, at));
    QCOMPARE(_prefs->getInt("s.khatamCycleStartedAt"), std::optional<qint64>(ms));
    const auto back = cycleStart();
    QVERIFY(back);
    QCOMPARE(back->toMSecsSinceEpoch(), ms);
    QCOMPARE(back->timeSpec(), Qt::LocalTime);
    QVERIFY(khatam::setCycleStartedAt(*_prefs, std::nullopt));
    QVERIFY(!_prefs->contains("s.khatamCycleStartedAt"));
  }

  void storedValuesOfTheWrongKind() {
    streakOn();
    QVERIFY(_prefs->setString("s.quranStreakLastDay", "5 March"));  // not a day key: another day
    QVERIFY(_prefs->setString("s.quranStreakCurrent", "7"));        // not an integer: absent
    QVERIFY(_prefs->setBool("s.khatamCycleStartedAt", true));       // not an integer: absent
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^\\[settings\\] preference of the wrong type.*khatamCycleStartedAt.*"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^\\[settings\\] preference of the wrong type.*quranStreakCurrent.*"));
    EventLog log(_repo->events().get());
    awaitResult(_repo->markSurahRead(3));
    QCOMPARE(streakCurrent(), 1);
    QCOMPARE(streakLastDay(), std::optional<QString>("2026-03-05"));
    QVERIFY(cycleStart());
    QCOMPARE(log.events, QStringList{"started"});
  }

  void todayGoalJuzTenths_data() {
    QTest::addColumn<QString>("readings");  // "first-last@day:count" groups; day 0 today, -1 yesterday
    QTest::addColumn<int>("completions");
    QTest::addColumn<int>("tenths");
    QTest::newRow("58-66") << "58-66@0:1" << 0 << 10;
    QTest::newRow("58 alone") << "58-58@0:1" << 0 << 1;
    QTest::newRow("58-62") << "58-62@0:1" << 0 << 6;
    QTest::newRow("67 and 68") << "67-68@0:1" << 0 << 2;
    QTest::newRow("surah 1") << "1-1@0:1" << 0 << 5;
    QTest::newRow("surah 2") << "2-2@0:1" << 0 << 15;
    QTest::newRow("surahs 1 and 2") << "1-2@0:1" << 0 << 25;
    QTest::newRow("78-114") << "78-114@0:1" << 0 << 10;
    QTest::newRow("yesterday") << "58-66@-1:1" << 0 << 0;
    QTest::newRow("not counting in the cycle") << "58-66@0:1" << 1 << 0;
    QTest::newRow("counting after a completion") << "58-66@0:2" << 1 << 10;
    QTest::newRow("mixed") << "58-66@-1:1 67-68@0:1" << 0 << 2;
    QTest::newRow("no readings") << "" << 0 << 0;
  }
  void todayGoalJuzTenths() {
    QFETCH(QString, readings);
    QFETCH(int, completions);
    QFETCH(int, tenths);
    _clock.set(at("2026-03-05T18:00"));
    const QDate today(2026, 3, 5);
    putCompletions(completions);
    for (const QString& group : readings.split(' ', Qt::SkipEmptyParts)) {
      static const QRegularExpression form("^(\\d+)-(\\d+)@(-?\\d+):(\\d+)$");
      const auto m = form.match(group);
      QVERIFY2(m.hasMatch(), qPrintable(group));
      const QDate day = today.addDays(m.captured(3).toInt());
      const QDateTime readAt =
          m.captured(3).toInt() < 0 ? QDateTime(day, QTime(23, 59, 59)) : QDateTime(day, QTime(0, 0));
      for (int s = m.captured(1).toInt(); s <= m.captured(2).toInt(); ++s) putRead(s, readAt, m.captured(4).toInt());
    }
    QCOMPARE(awaitResult(_repo->todayGoalJuzTenths()), tenths);
  }

  void weeklySurahGoal_data() {
    QTest::addColumn<QString>("readAt");  // empty: never read
    QTest::addColumn<bool>("done");
    QTest::newRow("Monday 00:00") << "2026-03-02T00:00:00" << true;
    QTest::newRow("the Sunday before, 23:59") << "2026-03-01T23:59:00" << false;
    QTest::newRow("today") << "2026-03-05T08:00:00" << true;
    QTest::newRow("never read") << "" << false;
  }
  void weeklySurahGoal() {
    QFETCH(QString, readAt);
    QFETCH(bool, done);
    _clock.set(at("2026-03-05T18:00"));  // a Thursday
    putCompletions(3);                   // the cycle plays no part
    if (!readAt.isEmpty()) putRead(18, at(readAt), 1);
    QCOMPARE(awaitResult(_repo->weeklySurahGoalDone(18)), done);
  }

  void weekStartsAtMondayMidnightAcrossTheClockChange() {
    // Monday 30 March 2026 follows the night the clocks went forward; Sunday 29 March 23:30 is in
    // the week before.
    _clock.set(at("2026-04-02T12:00"));
    putRead(1, at("2026-03-30T00:00:00"), 1);
    putRead(2, at("2026-03-29T23:30:00"), 1);
    QVERIFY(awaitResult(_repo->weeklySurahGoalDone(1)));
    QVERIFY(!awaitResult(_repo->weeklySurahGoalDone(2)));
  }

  void statsOf_data() {
    QTest::addColumn<QString>("counts");  // "surah:count" each
    QTest::addColumn<int>("completions");
    QTest::addColumn<int>("surahsRead");
    QTest::addColumn<int>("juzDone");
    QTest::newRow("nothing") << "" << 0 << 0 << 0;
    QTest::newRow("1 alone: no juz") << "1:1" << 0 << 1 << 0;
    QTest::newRow("1 and 2: juz 1 and 2") << "1:1 2:1" << 0 << 2 << 2;
    QTest::newRow("2 and 3: juz 2 and 3") << "2:1 3:1" << 0 << 2 << 2;
    QTest::newRow("count not above C") << "1:1 2:1" << 1 << 0 << 0;
    QTest::newRow("some above C") << "1:2 2:1 78:2" << 1 << 2 << 0;
  }
  void statsOf() {
    QFETCH(QString, counts);
    QFETCH(int, completions);
    QFETCH(int, surahsRead);
    QFETCH(int, juzDone);
    std::vector<SurahRead> rows;
    QDateTime t(QDate(2026, 1, 1), QTime(8, 0));
    for (const QString& part : counts.split(' ', Qt::SkipEmptyParts)) {
      t = t.addSecs(60);
      rows.push_back({part.section(':', 0, 0).toInt(), t, part.section(':', 1, 1).toInt()});
    }
    const auto s = khatam::statsOf(rows, completions, 4, 9);
    QCOMPARE(s.surahsRead, surahsRead);
    QCOMPARE(s.juzDone, juzDone);
    QCOMPARE(s.completions, completions);
    QCOMPARE(s.totalSurahs, 114);
    QCOMPARE(s.currentStreak, 4);
    QCOMPARE(s.longestStreak, 9);
    QCOMPARE(s.lastReadAt, rows.empty() ? std::optional<QDateTime>() : std::optional<QDateTime>(t));
  }

  void allJuzOfAFullCycle() {
    std::vector<SurahRead> rows;
    for (int s = 1; s <= 114; ++s) rows.push_back({s, QDateTime(QDate(2026, 1, 1), QTime(8, 0)), 1});
    QCOMPARE(khatam::statsOf(rows, 0, 0, 0).juzDone, 30);
    QCOMPARE(khatam::statsOf(rows, 0, 0, 0).surahsRead, 114);
  }

  void theCellsFollowTheTables() {
    StateContainer c;
    test_app::useDatabase(c, _db);
    c.overrideProvider(sharedPrefsProvider, [p = _prefs](Ref<std::shared_ptr<PrefsStore>>&) { return p; });
    test_app::useClock(c, _clock);
    streakOn();
    QVERIFY(!c.read(khatamStatsProvider));
    QSignalSpy statsChanged(c.cell(khatamStatsProvider), &CellBase::changed);
    QVERIFY(statsChanged.wait(5000));
    QCOMPARE(c.read(khatamStatsProvider)->surahsRead, 0);
    QVERIFY(c.read(khatamAllReadsProvider) || QSignalSpy(c.cell(khatamAllReadsProvider), &CellBase::changed).wait());
    QVERIFY(c.read(khatamCompletionsProvider) ||
            QSignalSpy(c.cell(khatamCompletionsProvider), &CellBase::changed).wait());

    // Late listeners hear nothing of what was sent before.
    auto repo = c.read(khatamRepoProvider);
    awaitResult(repo->markSurahRead(1));
    EventLog late(c.read(khatamEventsProvider).get());
    awaitResult(repo->markSurahRead(2));
    QTRY_COMPARE(c.read(khatamStatsProvider)->surahsRead, 2);
    QCOMPARE(c.read(khatamStatsProvider)->currentStreak, 1);  // the streak written after the row
    // A watch of its own: its answer may come after the stats' one.
    QTRY_COMPARE(c.read(khatamAllReadsProvider)->size(), size_t(2));
    QVERIFY(late.events.isEmpty());

    awaitResult(repo->setCurrentPosition(115 - 1));
    awaitResult(repo->markSurahRead(114));
    QTRY_COMPARE(c.read(khatamCompletionsProvider)->size(), size_t(1));
    QTRY_COMPARE(c.read(khatamStatsProvider)->completions, 1);
    QCOMPARE(late.events, QStringList{"completed 1"});
  }
};

int main(int argc, char** argv) {
  // Local time is Berlin's: the clocks change on 29 March and 25 October 2026.
  qputenv("TZ", "Europe/Berlin");
  tzset();
  QCoreApplication app(argc, argv);
  TestKhatamRepo test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_khatam_repo.moc"
