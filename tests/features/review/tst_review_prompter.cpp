// The review prompter over a fake store, clock and timer, and the inert hooks of the desktop.
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/review/review_prompter.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Timers the test fires by hand; a dropped handle cancels its timer.
struct FakeTimers {
  // The entry keeps a weak reference, so the test can see whether the prompter still holds the
  // handle it was given.
  struct Pending {
    std::chrono::milliseconds delay;
    std::function<void()> fn;
    std::weak_ptr<int> handle;
  };
  // Cancelled and fired entries stay in the list, so its size counts the timers started, not those
  // still waiting.
  std::vector<Pending> started;

  ReviewTimerStart start() {
    return [this](std::chrono::milliseconds delay, std::function<void()> fn) -> std::shared_ptr<void> {
      auto handle = std::make_shared<int>(0);
      started.push_back({delay, std::move(fn), handle});
      return handle;
    };
  }
  int live() const {
    return int(std::count_if(started.begin(), started.end(), [](const Pending& p) { return !p.handle.expired(); }));
  }
  void fireAll() {
    // Works on a copy, because a callback may start another timer and grow the vector during the
    // loop. A timer started that way waits for the next call.
    auto pending = started;
    for (auto& p : pending) {
      if (!p.handle.expired()) p.fn();
    }
  }
};

const QDateTime kInstalled(QDate(2026, 1, 1), QTime(9, 0));

}  // namespace

class TestReviewPrompter : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<PrefsStore> _prefs;
  FakeTimers _timers;
  QDateTime _now;
  QString _path;
  bool _current = true;
  int _asked = 0;
  int _opened = 0;

  // The playing and foreground checks are set so that they do not stand in the way, which leaves a
  // refusal to what the test itself changes. The clock reads _now on every call, so a test moves
  // time by assigning it.
  std::unique_ptr<ReviewPrompter> make() {
    ReviewPrompterSetup s;
    s.store = ReviewStore::playStore;
    s.version = "1.8.3";
    s.installTime = kInstalled;
    s.askStore = [this](ReviewStore) {
      ++_asked;
      return QtFuture::makeReadyFuture();
    };
    s.openStore = [this](ReviewStore) {
      ++_opened;
      return QtFuture::makeReadyFuture();
    };
    s.audioPlaying = [] { return false; };
    s.inForeground = [] { return true; };
    s.prefs = _prefs;
    s.clock = [this] { return _now; };
    s.startTimer = _timers.start();
    return std::make_unique<ReviewPrompter>(std::move(s));
  }
  // The path is fixed when the prayer is logged, while the two callbacks read the members when the
  // decision is made, so a test can change them in between.
  ReviewMoment momentAt(const QString& path) {
    return {path, [this] { return _path; }, [this] { return _current; }};
  }
  // Five active days, the last one now.
  void seasoned(ReviewPrompter& p) {
    // Counts down from 4 to 0, which records 6, 7, 8, 9 and 10 March at 08:00 and leaves _now on
    // the last one.
    for (int d = 4; d >= 0; --d) {
      _now = QDateTime(QDate(2026, 3, 10).addDays(-d), QTime(8, 0));
      p.recordActiveDay();
    }
  }

 private slots:
  void init() {
    // The folder is shared by all tests of the class, so the old file has to go before a new store
    // is made on the same path.
    QFile::remove(_dir.filePath("prefs.json"));
    _prefs = std::make_shared<PrefsStore>(_dir.filePath("prefs.json"));
    _timers = {};
    _now = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
    _path = "/home";
    _current = true;
    _asked = _opened = 0;
  }

  void countsEachLocalDayOnce() {
    auto p = make();
    p->recordActiveDay();
    _now = _now.addSecs(3600);
    p->recordActiveDay();
    QCOMPARE(p->state().activeDays, 1);
    QCOMPARE(ReviewState::load(*_prefs).activeDays, 1);
    QCOMPARE(ReviewState::load(*_prefs).firstSeen, QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
  }

  // Each reason in its order; the first that holds wins and is logged.
  void reasonsNotToAsk_data() {
    QTest::addColumn<QString>("pathAtLog");
    QTest::addColumn<QString>("pathLater");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("reason");
    // All three rows have current set to false, so the last reason would fit each of them; the
    // first two show that the path checks come before it.
    QTest::newRow("moved on") << "/shalat/tracker"
                              << "/settings" << false << "moved on to /settings";
    QTest::newRow("quran") << "/quran/2"
                           << "/quran/2" << false << QString::fromUtf8("on a Qur\u2019an screen");
    QTest::newRow("covered") << "/home"
                             << "/home" << false << "something is on top";
  }
  void reasonsNotToAsk() {
    QFETCH(QString, pathAtLog);
    QFETCH(QString, pathLater);
    QFETCH(bool, current);
    QFETCH(QString, reason);
    auto p = make();
    seasoned(*p);
    p->afterPrayerLogged(momentAt(pathAtLog));
    _path = pathLater;
    _current = current;
    // Has to be registered before the timer fires. The test also fails if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, qPrintable("[review] not now: " + reason));
    _timers.fireAll();
    QCOMPARE(p->lastReason(), std::optional<QString>(reason));
    QCOMPARE(_asked, 0);
  }

  // Several logs within the wait give one decision; asked once, never twice in one version.
  void debouncedAskSavesFirst() {
    auto p = make();
    seasoned(*p);
    for (int i = 0; i < 3; ++i) p->afterPrayerLogged(momentAt("/home"));
    QCOMPARE(_timers.started.size(), size_t(3));
    QCOMPARE(_timers.started.back().delay, std::chrono::milliseconds(3000));
    // Each log starts a new timer and drops the handle of the one before, so three are started and
    // one is left.
    QCOMPARE(_timers.live(), 1);
    _timers.fireAll();
    QCOMPARE(_asked, 1);
    QVERIFY(!p->hasPendingDecision());
    QCOMPARE(ReviewState::load(*_prefs).lastAskedVersion, std::optional<QString>("1.8.3"));

    p->afterPrayerLogged(momentAt("/home"));
    QTest::ignoreMessage(QtWarningMsg, "[review] not now: too soon");
    _timers.fireAll();
    QCOMPARE(_asked, 1);
  }

  void ratingStopsAsking() {
    auto p = make();
    seasoned(*p);
    p->openStorePage();
    QCOMPARE(_opened, 1);
    QVERIFY(ReviewState::load(*_prefs).rated);
    QVERIFY(!p->tryAsk(momentAt("/home")));
  }

  // The desktop: no store, so no prompter; the hooks write no "review." key and start nothing.
  void desktopHooksAreInert() {
    QVERIFY(!StateContainer().read(reviewStoreProvider).has_value());
    StateContainer c;
    test_app::useFolders(c, _dir.path());
    noteActiveDay(c);
    maybeAskForReview(c, PrayerStatus::onTime);
    QVERIFY(!c.read(reviewPrompterProvider));
    // The hooks must give up before they reach the preferences, so that provider is not even
    // built.
    QVERIFY(!c.isBuilt(sharedPrefsProvider));
  }

  // Missed and Clear start no timer, also where a prompter exists.
  void missedAndClearStartNothing() {
    StateContainer c;
    std::shared_ptr<ReviewPrompter> p = make();
    c.overrideProvider(reviewPrompterProvider, [p](Ref<std::shared_ptr<ReviewPrompter>>&) { return p; });
    maybeAskForReview(c, PrayerStatus::missed);
    maybeAskForReview(c, PrayerStatus::notLogged);
    QCOMPARE(_timers.started.size(), size_t(0));
    // A status that does start a timer shows that the hook is wired to the prompter, so the zero
    // above means something.
    maybeAskForReview(c, PrayerStatus::prayed);
    QCOMPARE(_timers.live(), 1);
  }
};

QTEST_GUILESS_MAIN(TestReviewPrompter)
#include "tst_review_prompter.moc"
