/*
 * Checks the view models behind the reminder list and the reminder form, along with the plain
 * rules they share for labels, limits and stored text. A Fixture puts a real store over a
 * temporary database into a StateContainer, so a model and the test work on the same rows. Writes
 * go through the store and come back to the list model later, which is why results are polled with
 * QTRY macros. The form reports the outcome of a save by signal, after save() has returned.
 */
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/domain/notifications/custom_reminders_repo.h"
#include "app/features/notifications/presentation/custom_reminders_model.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

void settle(int ms = 30) { test_app::settle(ms); }

// A container over a database in a temporary folder; the store asks for no re-plan.
struct Fixture {
  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<CustomRemindersRepo> repo;
  // Held by pointer so that the destructor can end it at a chosen moment, ahead of the other
  // members.
  std::unique_ptr<StateContainer> c = std::make_unique<StateContainer>();

  Fixture() {
    db = std::make_shared<AppDatabase>(dir.path());
    repo = std::make_shared<CustomRemindersRepo>(db);
    test_app::useFolders(*c, dir.path());
    test_app::useDatabase(*c, db);
    // Models built on this container get the very store the test writes to. The lambda keeps its
    // own reference, which lasts as long as the container.
    c->overrideProvider(customRemindersRepoProvider,
                        [r = repo](Ref<std::shared_ptr<CustomRemindersRepo>>&) { return r; });
  }
  // The container goes first and pending work gets a moment to finish while the store, database
  // and folder still exist. They are destroyed after this body in reverse order of declaration, so
  // the folder goes last.
  ~Fixture() {
    c.reset();
    settle(10);
  }
  // The name is also stored as the body. Tests that pass no time rely on 06:30 for their place in
  // the list.
  CustomReminder add(const QString& name, int hour = 6, int minute = 30, int mask = 127,
                     std::optional<QString> link = std::nullopt) {
    return awaitResult(repo->create(name, hour, minute, mask, name, link));
  }
  CustomRemindersRepo::List all() { return awaitResult(repo->all()); }
};

// The list's rows as the screen gets them: each row's map is its `reminder` role.
QList<QVariantMap> reminders(const QAbstractItemModel* model) {
  QList<QVariantMap> out;
  for (const QVariant& r : rowsOf(model)) out << r.toMap().value(QStringLiteral("reminder")).toMap();
  return out;
}

}  // namespace

class TestCustomRemindersScreen : public QObject {
  Q_OBJECT
 private slots:
  // The expected texts below are English, so the language must not depend on the machine.
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }

  // Bit 0 is Monday and bit 6 is Sunday, so 42 = 2 + 8 + 32 gives Tuesday, Thursday and Saturday.
  // The group names need an exact match: 31 is "Weekdays", while 62 also has five days but is
  // spelled out. Masks with no valid day give an empty label.
  void daysLabels_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("label");
    QTest::newRow("Monday") << 1 << "Mon";
    QTest::newRow("Sunday") << 64 << "Sun";
    QTest::newRow("three days") << 42 << "Tue · Thu · Sat";
    QTest::newRow("six days") << 95 << "Mon · Tue · Wed · Thu · Fri · Sun";
    QTest::newRow("Tuesday to Saturday") << 62 << "Tue · Wed · Thu · Fri · Sat";
    QTest::newRow("Monday and Sunday") << 65 << "Mon · Sun";
    QTest::newRow("weekdays") << 31 << "Weekdays";
    QTest::newRow("weekends") << 96 << "Weekends";
    QTest::newRow("every day") << 127 << "Every day";
    QTest::newRow("none, from a backup") << 0 << "";
    QTest::newRow("bits past Sunday, from a backup") << 128 << "";
  }
  void daysLabels() {
    QFETCH(int, mask);
    QFETCH(QString, label);
    QCOMPARE(custom_reminder_rules::daysLabel(AppLocalizations(QStringLiteral("en")), mask), label);
  }

  void plainRules() {
    QCOMPARE(custom_reminder_rules::timeText(6, 5), QStringLiteral("06:05"));
    QCOMPARE(custom_reminder_rules::timeText(23, 59), QStringLiteral("23:59"));
    // The arguments are whether the list has loaded, whether it failed, and the row count. Nine
    // rows leave room for one more, ten do not.
    QVERIFY(custom_reminder_rules::canAdd(true, false, 9));
    QVERIFY(!custom_reminder_rules::canAdd(true, false, 10));
    QVERIFY(!custom_reminder_rules::canAdd(false, false, 0));  // loading
    QVERIFY(!custom_reminder_rules::canAdd(true, true, 0));    // failed
    // A blank body is replaced by the name, and neither text is trimmed on the way.
    QCOMPARE(custom_reminder_rules::bodyToStore(QStringLiteral(" Yasin "), QStringLiteral("   ")),
             QStringLiteral(" Yasin "));
    QCOMPARE(custom_reminder_rules::bodyToStore(QStringLiteral("Yasin"), QStringLiteral(" read it ")),
             QStringLiteral(" read it "));
    QVERIFY(!custom_reminder_rules::canSave(QStringLiteral("   "), 127));
    QVERIFY(!custom_reminder_rules::canSave(QStringLiteral("Yasin"), 0));
  }

  void listRowsAndTheAddButton() {
    Fixture f;
    CustomRemindersModel vm(f.c.get(), nullptr);
    // The count is 0 before the first answer too, so the empty list means something only once
    // loading has ended.
    QTRY_VERIFY(!vm.loading());
    QCOMPARE(vm.count(), 0);
    QVERIFY(vm.canAdd());

    f.add(QStringLiteral("<b>Evening</b>"), 18, 30, 42);
    f.add(QStringLiteral("Dawn"), 4, 5, 1);
    QTRY_COMPARE(vm.count(), 2);
    const QVariantMap first = reminders(vm.rows()).first();  // by time of day
    QCOMPARE(first.value("name").toString(), QStringLiteral("Dawn"));
    QCOMPARE(first.value("time").toString(), QStringLiteral("04:05"));
    QCOMPARE(first.value("days").toString(), QStringLiteral("Mon"));
    QCOMPARE(reminders(vm.rows()).last().value("name").toString(), QStringLiteral("<b>Evening</b>"));  // as entered

    // Seven more rows on top of two make nine, the last count at which adding is allowed.
    for (int i = 0; i < 7; ++i) f.add(QStringLiteral("r%1").arg(i));
    QTRY_COMPARE(vm.count(), 9);
    QVERIFY(vm.canAdd());
    f.add(QStringLiteral("tenth"));
    QTRY_COMPARE(vm.count(), 10);
    QVERIFY(!vm.canAdd());

    // Switching still works at ten.
    // A switch redraws its one row: no reset, no row added or removed.
    const qint64 id = first.value("id").toLongLong();
    // Started after the inserts above, so it holds only what the switch causes.
    ModelSignalLog log(vm.rows());
    vm.setEnabled(id, false);
    // The row is still first after being switched off: disabled rows stay in the list at their
    // place.
    QTRY_VERIFY(!reminders(vm.rows()).first().value("enabled").toBool());
    // Expects a single change signal for row 0 with one role, and nothing else.
    QCOMPARE(log.take(), QStringList{QStringLiteral("change 0-0:%1").arg(Qt::UserRole + 1)});
    vm.remove(id);
    QTRY_COMPARE(vm.count(), 9);
    QVERIFY(vm.canAdd());
  }

  void newFormStartsAtTheDefaults() {
    Fixture f;
    ReminderFormModel form(f.c.get(), nullptr);
    QVERIFY(form.isNew());
    QCOMPARE(form.timeText(), QStringLiteral("06:30"));
    QCOMPARE(form.daysMask(), 127);
    QCOMPARE(form.target(), QStringLiteral("none"));
    QCOMPARE(form.targetIndex(), 0);
    QCOMPARE(form.dayChips()->rowCount(), 7);
    // A day tapped changes its one chip, so the keyboard focus stays on it.
    ModelSignalLog log(form.dayChips());
    // The form starts at 127 with every day marked, so this tap clears bit 2, and the chip at row
    // 2 is the one that changes.
    form.toggleDay(2);
    QCOMPARE(log.take(), QStringList{QStringLiteral("change 2-2:%1").arg(Qt::UserRole + 3)});
    QCOMPARE(rowsOf(form.dayChips()).at(2).toMap().value("marked").toBool(), false);
  }

  void saveRules() {
    Fixture f;
    ReminderFormModel form(f.c.get(), nullptr);
    QSignalSpy saved(&form, &ReminderFormModel::saved);
    form.setName(QStringLiteral("   "));
    QVERIFY(!form.save());  // no name: nothing, the form stays
    form.setName(QStringLiteral(" Yasin "));
    // Toggling works down from the default 127: each bit is set once, so seven taps leave 0.
    for (int bit = 0; bit < 7; ++bit) form.toggleDay(bit);
    QCOMPARE(form.daysMask(), 0);
    QVERIFY(!form.save());  // no day
    // Bit 4 alone gives the mask 16 that is checked in the stored row.
    form.toggleDay(4);
    form.setBody(QStringLiteral("   "));
    form.setTime(18, 30);
    form.setTarget(QStringLiteral("khatam"));
    QVERIFY(form.save());
    // save() returns before the row is written; reading the store is meaningful only after this
    // signal.
    QTRY_COMPARE(saved.count(), 1);
    const CustomReminder stored = f.all().at(0);
    // The name is stored trimmed, while the body takes its text from the untrimmed name.
    QCOMPARE(stored.name, QStringLiteral("Yasin"));
    QCOMPARE(stored.body, QStringLiteral(" Yasin "));  // the name as entered
    QCOMPARE(stored.daysMask, 16);
    QCOMPARE(stored.hourLocal, 18);
    QCOMPARE(stored.deeplinkUri, std::optional<QString>(QStringLiteral("/khatam")));
  }

  void editingAForeignLinkShowsNoneAndSavingClearsIt() {
    Fixture f;
    // The store takes a link as given, so a row can hold one that matches none of the form's
    // targets.
    const CustomReminder row = f.add(QStringLiteral("Odd"), 7, 0, 3, QStringLiteral("https://example.org"));
    QVERIFY(awaitResult(f.repo->all()).size() == 1);
    ReminderFormModel form(f.c.get(), nullptr);
    form.edit(row);
    QVERIFY(!form.isNew());
    QCOMPARE(form.target(), QStringLiteral("none"));
    QVERIFY(form.save());
    // Reads the store again on each try, because the write may still be under way when save()
    // returns.
    QTRY_VERIFY(!f.all().at(0).deeplinkUri.has_value());

    // A stored link cleared by choosing none; enabled and the creation moment stay.
    const CustomReminder linked = f.add(QStringLiteral("Quran"), 8, 0, 127, QStringLiteral("/quran"));
    // Switched off before editing, so that a save which enabled the row again would show.
    awaitResult(f.repo->update(linked.copyWith({.enabled = false})));
    // The same form is loaded a second time. Index 1 is the 08:00 row, as the list is ordered by
    // time and the first row is at 07:00.
    form.edit(f.all().at(1));
    QCOMPARE(form.target(), QStringLiteral("quranKhatam"));
    form.setTargetIndex(-1);  // a cleared choice
    QVERIFY(form.save());
    QTRY_VERIFY(!f.all().at(1).deeplinkUri.has_value());
    QVERIFY(!f.all().at(1).enabled);
    QCOMPARE(f.all().at(1).createdAt, linked.createdAt);
  }

  void aBackupRowWithOddValuesOpens() {
    Fixture f;
    CustomReminder odd = f.add(QStringLiteral("odd"));
    // The odd mask exists only in this copy, which is handed straight to the form. 300 is 256 + 32
    // + 8 + 4; keeping the low seven bits leaves 44, which is Wednesday, Thursday and Saturday.
    odd = odd.copyWith({.daysMask = 300});
    ReminderFormModel form(f.c.get(), nullptr);
    form.edit(odd);
    QCOMPARE(form.daysMask(), 300 & 127);
  }

  void aCreateRefusedAtTheCapKeepsTheFormAndSaysSo() {
    Fixture f;
    ReminderFormModel form(f.c.get(), nullptr);
    form.setName(QStringLiteral("eleventh"));
    // The store fills up after the form was opened, so the refusal has to come from the store at
    // the moment of saving.
    for (int i = 0; i < kCustomReminderCap; ++i) f.add(QStringLiteral("r%1").arg(i));
    QSignalSpy saved(&form, &ReminderFormModel::saved);
    QSignalSpy said(&form, &ReminderFormModel::message);
    // Must be registered before the save. QtTest also fails the test if the announced warning
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("custom reminder not saved"));
    // True means only that the input was accepted and the write was started. The refusal arrives
    // later as a message, without the saved signal.
    QVERIFY(form.save());
    QTRY_COMPARE(said.count(), 1);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(said.first().first().toString(),
             AppLocalizations(QStringLiteral("en")).t(u"customReminderCapReached").replace("{n}", "10"));
    QCOMPARE(f.all().size(), size_t(kCustomReminderCap));
  }
};

QTEST_MAIN(TestCustomRemindersScreen)
#include "tst_custom_reminders_screen.moc"
