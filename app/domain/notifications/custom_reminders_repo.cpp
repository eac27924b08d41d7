/*
 * Reads and writes the custom-reminder rows through the asynchronous database and defines which
 * links and imported rows are accepted. Each write copies its values into the database task, and a
 * continuation calls the change callback only once that task has succeeded. The providers at the
 * end tie this together: one builds the store with a callback that re-plans the notifications, the
 * other publishes the watched list.
 */
#include "app/domain/notifications/custom_reminders_repo.h"

#include "app/domain/notifications/notification_replan.h"

#include <QPointer>

namespace {

// Shared by all() and watchAll(), so both give the same order. A row that cannot be turned into a
// reminder is left out and the rest are still returned.
CustomRemindersRepo::List readAll(DbSession& s) {
  CustomRemindersRepo::List list;
  const SelectQuery query{&db_tables::customReminders(),
                          std::nullopt,
                          {{QStringLiteral("hour_local")}, {QStringLiteral("minute_local")}, {QStringLiteral("id")}},
                          std::nullopt};
  for (const auto& row : s.select(query)) {
    if (auto reminder = readRowOrSkip<CustomReminder>(row, db_tables::customReminders()))
      list.push_back(std::move(*reminder));
  }
  return list;
}

// Takes a session so that create() can count inside its own transaction. The test is >=, so a
// table that already holds more than the cap also counts as full.
bool atCap(DbSession& s) { return s.count(db_tables::customReminders()) >= kCustomReminderCap; }
}  // namespace

CustomReminderCapError::CustomReminderCapError()
    : std::logic_error("Custom-reminder cap reached (" + std::to_string(kCustomReminderCap) + ")") {}

// Without a clock the system's local time is used; an empty change callback is allowed and is
// tested before each call.
CustomRemindersRepo::CustomRemindersRepo(std::shared_ptr<AppDatabase> db, OnChange onChange, Clock clock)
    : _db(std::move(db)),
      _onChange(std::move(onChange)),
      _clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

void CustomRemindersRepo::changed() const {
  if (_onChange) _onChange();
}

QFuture<CustomRemindersRepo::List> CustomRemindersRepo::all() { return _db->run(readAll); }

std::shared_ptr<DbWatch<CustomRemindersRepo::List>> CustomRemindersRepo::watchAll() {
  return _db->watch<List>({&db_tables::customReminders()}, readAll);
}

QFuture<CustomReminder> CustomRemindersRepo::create(const QString& name, qint64 hour, qint64 minute, qint64 daysMask,
                                                    const QString& body, const std::optional<QString>& deeplinkUri) {
  Member<std::optional<QString>> link;
  if (deeplinkUri) link = deeplinkUri;
  // Built before the transaction is queued, so the creation time is the moment of the call.
  const PartialRow row =
      CustomRemindersCompanion::insert(name, body, hour, minute, daysMask, _clock(), link).toPartialRow();
  // The callback is copied: the store may be gone when the row is stored.
  return _db
      ->transaction([row](DbSession& s) {
        // With nine rows the insert goes ahead and makes ten; the next create counts ten and
        // throws. The exception ends up in the future, so the continuation below, which expects a
        // stored row, is skipped.
        if (atCap(s)) throw CustomReminderCapError();
        return CustomReminder::fromRow(s.insertReturning(db_tables::customReminders(), row));
      })
      .then(_db.get(), [onChange = _onChange](const CustomReminder& stored) {
        if (onChange) onChange();
        return stored;
      });
}

QFuture<void> CustomRemindersRepo::update(const CustomReminder& row) {
  // A full copy taken before returning, so the caller's row need not outlive the call.
  const PartialRow whole = rowToPartialRow(row);
  return _db->run([whole](DbSession& s) { s.replace(db_tables::customReminders(), whole); })
      .then(_db.get(), [onChange = _onChange] {
        if (onChange) onChange();
      });
}

QFuture<void> CustomRemindersRepo::remove(qint64 id) {
  return _db->run([id](DbSession& s) { s.remove(db_tables::customReminders(), sql::equals(QStringLiteral("id"), id)); })
      .then(_db.get(), [onChange = _onChange] {
        if (onChange) onChange();
      });
}

QFuture<bool> CustomRemindersRepo::isAtCap() { return _db->run(atCap); }

std::optional<QString> CustomReminderTargetX::uriOf(CustomReminderTarget target) {
  switch (target) {
    case CustomReminderTarget::none: return std::nullopt;
    case CustomReminderTarget::quranKhatam: return QStringLiteral("/quran");
    case CustomReminderTarget::dhikrMorning: return QStringLiteral("/dua");
    case CustomReminderTarget::tasbih: return QStringLiteral("/tasbih");
    case CustomReminderTarget::khatam: return QStringLiteral("/khatam");
  }
  return std::nullopt;
}

CustomReminderTarget CustomReminderTargetX::fromUri(const std::optional<QString>& uri) {
  if (!uri) return CustomReminderTarget::none;
  // `none` is left out because it has no link to dereference below. A new target must be added
  // here as well as to uriOf, or its stored link reads back as `none`.
  for (auto target : {CustomReminderTarget::quranKhatam, CustomReminderTarget::dhikrMorning,
                      CustomReminderTarget::tasbih, CustomReminderTarget::khatam}) {
    if (*uriOf(target) == *uri) return target;
  }
  return CustomReminderTarget::none;
}

// The mask's range is seven bits with at least one set. A missing link passes, "/dua" passes, and
// "/dua/morning" is refused because it matches no target exactly. The cap is not checked here.
bool isImportableCustomReminder(const CustomReminder& r) {
  return r.id >= 1 && !r.name.isEmpty() && r.hourLocal >= 0 && r.hourLocal <= 23 && r.minuteLocal >= 0 &&
         r.minuteLocal <= 59 && r.daysMask >= 1 && r.daysMask <= 127 &&
         (!r.deeplinkUri || CustomReminderTargetX::fromUri(r.deeplinkUri) != CustomReminderTarget::none);
}

Provider<std::shared_ptr<CustomRemindersRepo>> customRemindersRepoProvider(
    "customRemindersRepo", [](Ref<std::shared_ptr<CustomRemindersRepo>>& ref) {
      // The callback is copied into pending writes and may outlive the container; the guarded
      // pointer then turns it into a no-op.
      QPointer<StateContainer> container(&ref.container());
      auto onChange = [container] {
        if (container) replanNotifications(*container);
      };
      return std::make_shared<CustomRemindersRepo>(ref.watch(appDatabaseProvider), onChange);
    });

Provider<std::optional<CustomRemindersRepo::List>> customRemindersListProvider(
    "customRemindersList", [](Ref<std::optional<CustomRemindersRepo::List>>& ref) {
      auto watch = ref.watch(customRemindersRepoProvider)->watchAll();
      auto set = ref.setter();
      // The handler captures a raw pointer: a shared one, stored in the watch's own connection,
      // would keep the watch alive for good.
      QObject::connect(watch.get(), &DbWatchBase::updated, watch.get(), [w = watch.get(), set] { set(w->value()); });
      // This capture keeps the watch alive as long as the cell needs it; disconnecting stops later
      // updates from reaching a disposed cell.
      ref.onDispose([watch] { watch->disconnect(); });
      return std::optional<CustomRemindersRepo::List>();
    });
