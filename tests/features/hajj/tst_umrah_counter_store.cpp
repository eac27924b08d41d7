// The umrah counter's stored record: a table of records against an injected clock (what each
// mode opens at, and whether the record stays), then saves, clears and a refused write.
#include "app/core/storage/prefs_store.h"
#include "app/features/hajj/data/umrah_counter_store.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Milliseconds since the epoch. saveAndClear spells the same number out in its expected record, so
// the two must change together.
constexpr qint64 kNow = 1'760'000'000'000;
constexpr qint64 kHour = 60LL * 60 * 1000;

// Count and date are put in as raw text, which lets a row choose their JSON type: 3 gives a
// number, while "\"3\"" gives a string.
QString record(const QString& mode, const QString& count, const QString& updatedAt) {
  return QStringLiteral(R"({"mode":"%1","count":%2,"updatedAt":%3})").arg(mode, count, updatedAt);
}

}  // namespace

class TestUmrahCounterStore : public QObject {
  Q_OBJECT

 private slots:
  // Unusable records fall into two groups. One whose numeric date is over six hours old or lies in
  // the future is removed. One with a bad count, mode or type reads as 0 but stays in the
  // preferences.
  void load_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("tawaf");
    QTest::addColumn<int>("say");
    QTest::addColumn<bool>("kept");
    const auto at = [](qint64 ms) { return QString::number(ms); };
    QTest::newRow("five hours ago") << record("tawaf", "3", at(kNow - 5 * kHour)) << 3 << 0 << true;
    // The limit is inclusive: an age of 21,600,000 ms still loads, and one millisecond more drops
    // the record.
    QTest::newRow("exactly six hours") << record("say", "4", at(kNow - 6 * kHour)) << 0 << 4 << true;
    QTest::newRow("six hours and a millisecond") << record("tawaf", "3", at(kNow - 6 * kHour - 1)) << 0 << 0 << false;
    QTest::newRow("in the future") << record("tawaf", "3", at(kNow + 1)) << 0 << 0 << false;
    QTest::newRow("count 8") << record("tawaf", "8", at(kNow)) << 0 << 0 << true;
    QTest::newRow("count -1") << record("tawaf", "-1", at(kNow)) << 0 << 0 << true;
    QTest::newRow("count as text") << record("tawaf", "\"3\"", at(kNow)) << 0 << 0 << true;
    QTest::newRow("count 3.5") << record("tawaf", "3.5", at(kNow)) << 0 << 0 << true;
    QTest::newRow("date as text") << record("tawaf", "3", "\"" + at(kNow) + "\"") << 0 << 0 << true;
    // Subtracting this date from the clock would overflow a signed 64-bit integer, so the age
    // check has to cope with the extremes and still call the record out of date.
    QTest::newRow("64-bit minimum date") << record("tawaf", "3", at(std::numeric_limits<qint64>::min())) << 0 << 0
                                         << false;
    QTest::newRow("64-bit maximum date") << record("tawaf", "3", at(std::numeric_limits<qint64>::max())) << 0 << 0
                                         << false;
    // This is 2^64 - 1, which fits only an unsigned integer. As a date it removes the record; as a
    // count, in the next row, it is just out of range and the record stays.
    QTest::newRow("date beyond 64 bits") << record("tawaf", "3", "18446744073709551615") << 0 << 0 << false;
    QTest::newRow("count beyond 64 bits") << record("tawaf", "18446744073709551615", at(kNow)) << 0 << 0 << true;
    QTest::newRow("unknown mode") << record("jump", "3", at(kNow)) << 0 << 0 << true;
    QTest::newRow("not json") << "tawaf 3" << 0 << 0 << true;
    QTest::newRow("not an object") << "[3]" << 0 << 0 << true;
  }

  void load() {
    QFETCH(QString, stored);
    QFETCH(int, tawaf);
    QFETCH(int, say);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("prefs.json"));
    prefs->setString("umrah.counter.v1", stored);
    const UmrahCounterStore store(prefs, [] { return QDateTime::fromMSecsSinceEpoch(kNow); });
    // Both modes are asked in turn of one store, so a record dropped by the first load must also
    // read as 0 in the second. Whether it stayed is checked last.
    QCOMPARE(store.load(UmrahMode::tawaf), tawaf);
    QCOMPARE(store.load(UmrahMode::say), say);
    QCOMPARE(prefs->contains("umrah.counter.v1"), kept);
  }

  void saveAndClear() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("prefs.json"));
    qint64 now = kNow;
    // The clock reads the local variable by reference, so raising now moves the store's time
    // forward.
    const UmrahCounterStore store(prefs, [&now] { return QDateTime::fromMSecsSinceEpoch(now); });
    // result() waits for the save to finish, so the preferences are read only after the write has
    // been answered.
    QVERIFY(store.save(UmrahMode::say, 2).result());
    QCOMPARE(prefs->getString("umrah.counter.v1"),
             std::optional<QString>(QStringLiteral(R"({"mode":"say","count":2,"updatedAt":1760000000000})")));
    now += 6 * kHour;  // six hours from the last change
    QCOMPARE(store.load(UmrahMode::say), 2);
    QVERIFY(store.save(UmrahMode::tawaf, 1).result());  // one record for both modes
    // The tawaf save replaced the sa'i record, so the 2 stored above is gone.
    QCOMPARE(store.load(UmrahMode::say), 0);
    QCOMPARE(store.load(UmrahMode::tawaf), 1);
    QVERIFY(store.clear().result());
    QVERIFY(!prefs->contains("umrah.counter.v1"));

    prefs->setRefusalForTests([](const QString&) { return true; });
    QVERIFY(!store.save(UmrahMode::tawaf, 3).result());  // the caller logs and keeps its count
  }
};

QTEST_GUILESS_MAIN(TestUmrahCounterStore)
#include "tst_umrah_counter_store.moc"
