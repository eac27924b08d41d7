/*
 * Checks when a review may be asked for, how active days are counted and how the state is kept in
 * the preferences. A policy row edits a state that would be allowed to ask, so its result comes
 * from what the row changed. The state works as a value: seenOn and markRated return a new one,
 * and nothing is stored until save. The dates derive from one fixed moment, which lets the rows
 * sit exactly on a limit.
 */
#include "app/core/storage/prefs_store.h"
#include "app/domain/review/review_state.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

namespace {
const QTimeZone kZone("Asia/Jakarta");
// Built from kZone, which therefore has to be declared first. Jakarta has no daylight saving time,
// so a day here is 24 hours.
const QDateTime kNow(QDate(2025, 3, 14), QTime(10, 0), kZone);
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 24 * kHour;

// Installed long ago, used on enough days, never asked.
ReviewState ready() {
  ReviewState s;
  s.firstSeen = kNow.addDays(-30);
  s.activeDays = 9;
  return s;
}
}  // namespace

using Edit = std::function<void(ReviewState&, std::optional<QDateTime>&)>;
Q_DECLARE_METATYPE(Edit)

class TestReviewState : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::unique_ptr<PrefsStore> _prefs;

 private slots:
  void init() {
    QFile::remove(_dir.filePath("prefs.json"));
    _prefs = std::make_unique<PrefsStore>(_dir.filePath("prefs.json"));
  }

  void policy_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("ask");
    QTest::newRow("ready") << Edit([](ReviewState&, auto&) {}) << true;
    QTest::newRow("installed 6 d 23 h ago") << Edit([](ReviewState& s, auto& install) {
      s.firstSeen = std::nullopt;
      // One hour short of the limit: 604800 - 3600 = 601200 seconds.
      install = kNow.addSecs(-(7 * kDay - kHour));
    }) << false;
    QTest::newRow("installed 7 d ago") << Edit([](ReviewState& s, auto& install) {
      s.firstSeen = std::nullopt;
      install = kNow.addSecs(-7 * kDay);
    }) << true;
    // Either date can satisfy the seven days: the first use is old enough although the install
    // time is new.
    QTest::newRow("first seen 7 d ago, installed just now") << Edit([](ReviewState& s, auto& install) {
      s.firstSeen = kNow.addSecs(-7 * kDay);
      install = kNow;
    }) << true;
    QTest::newRow("neither install time nor first use") << Edit([](ReviewState& s, auto& install) {
      s.firstSeen = std::nullopt;
      install = std::nullopt;
    }) << false;
    QTest::newRow("4 active days") << Edit([](ReviewState& s, auto&) { s.activeDays = 4; }) << false;
    QTest::newRow("5 active days") << Edit([](ReviewState& s, auto&) { s.activeDays = 5; }) << true;
    // 400 days are well past the 120-day pause, so the refusal comes from the version alone.
    QTest::newRow("asked in this version") << Edit([](ReviewState& s, auto&) {
      s.lastAskedVersion = "1.8.3";
      s.lastAskedAt = kNow.addDays(-400);
    }) << false;
    QTest::newRow("asked in the last version 119 days ago") << Edit([](ReviewState& s, auto&) {
      s.lastAskedVersion = "1.8.2";
      // One second short of 120 days, 10367999 seconds, is still too soon.
      s.lastAskedAt = kNow.addSecs(-(120 * kDay - 1));
    }) << false;
    QTest::newRow("asked in the last version 120 days ago") << Edit([](ReviewState& s, auto&) {
      s.lastAskedVersion = "1.8.2";
      s.lastAskedAt = kNow.addSecs(-120 * kDay);
    }) << true;
    QTest::newRow("rated") << Edit([](ReviewState& s, auto&) { s = s.markRated(); }) << false;
  }
  void policy() {
    QFETCH(Edit, edit);
    QFETCH(bool, ask);
    ReviewState state = ready();
    std::optional<QDateTime> install = kNow.addDays(-60);
    edit(state, install);
    QCOMPARE(mayAskForReview(state, install, kNow, "1.8.3"), ask);
  }

  void countingDays() {
    const ReviewState first = ReviewState().seenOn(kNow);
    QCOMPARE(first.firstSeen, std::optional(kNow));
    QCOMPARE(first.activeDays, 1);
    QCOMPARE(first.lastActiveDay, std::optional<QString>("2025-03-14"));
    QCOMPARE(first.seenOn(kNow.addSecs(13 * kHour)), first);  // 23:00 the same day
    // 10:00 plus 14 hours is 00:00 on 15 March in Jakarta but still 17:00 on 14 March in UTC, so
    // the day is taken from the moment's own zone.
    const ReviewState second = first.seenOn(kNow.addSecs(14 * kHour));
    QCOMPARE(second.activeDays, 2);
    QCOMPARE(second.firstSeen, std::optional(kNow));
    QCOMPARE(second.lastActiveDay, std::optional<QString>("2025-03-15"));
  }

  void saveAndLoad() {
    QCOMPARE(ReviewState::load(*_prefs), ReviewState());
    ReviewState s = ReviewState().seenOn(kNow.addMSecs(123));
    s.lastAskedAt = kNow.addDays(1);
    s.lastAskedVersion = "1.8.2";
    s = s.markRated();
    QVERIFY(s.save(*_prefs));
    QCOMPARE(_prefs->keys(), (QStringList{"review.firstSeen", "review.activeDays", "review.lastActiveDay",
                                          "review.lastAskedAt", "review.lastAskedVersion", "review.rated"}));
    QCOMPARE(_prefs->getString("review.firstSeen"), std::optional<QString>("2025-03-14T10:00:00.123+07:00"));
    // Loads through a new store on the same file, so the values must have reached the disk.
    QCOMPARE(ReviewState::load(PrefsStore(_prefs->filePath())), s);

    // Fields that are none leave their preference alone.
    QVERIFY(ReviewState().save(*_prefs));
    QCOMPARE(_prefs->getString("review.lastAskedVersion"), std::optional<QString>("1.8.2"));
    // The count and the rated flag always have a value, so saving a default state resets them to 0
    // and false.
    QCOMPARE(_prefs->getInt("review.activeDays"), std::optional<qint64>(0));
    QCOMPARE(_prefs->getBool("review.rated"), std::optional(false));
  }

  void unreadableValues() {
    // A value of the wrong type, or a text that is no date, is dropped rather than converted: the
    // text 9 does not become nine active days.
    _prefs->setString("review.firstSeen", "yesterday");
    _prefs->setString("review.activeDays", "9");
    _prefs->setInt("review.lastAskedAt", 1741918800000);
    _prefs->setString("review.rated", "true");
    _prefs->setBool("review.lastAskedVersion", true);
    QCOMPARE(ReviewState::load(*_prefs), ReviewState());
  }
};

QTEST_GUILESS_MAIN(TestReviewState)
#include "tst_review_state.moc"
