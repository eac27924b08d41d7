/*
 * Feeds the custom reminders screen: the rules as plain functions, a list model and a form model.
 * The list model keeps the latest list from the repository's watch and rebuilds its rows from it;
 * its own edits go to the repository and not to the rows. The form model holds the entered values,
 * derives its display properties in publish, and writes to the repository only in save. Both
 * refresh when the language changes, because their labels are translated texts.
 */
#include "app/features/notifications/presentation/custom_reminders_model.h"

#include "app/core/notify/notify_log.h"
#include "app/core/util/diag.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QLocale>

#include <array>

namespace custom_reminder_rules {

namespace {
// Indexed by bit number: bit 0 of a days mask is Monday and bit 6 is Sunday.
const std::array<const char16_t*, 7> kDayKeys = {u"dayShortMon", u"dayShortTue", u"dayShortWed", u"dayShortThu",
                                                 u"dayShortFri", u"dayShortSat", u"dayShortSun"};
// The one table behind targetNames, targetName and targetOf. Its order is the order in the form
// and so the meaning of targetIndex; a new name also needs a text key in
// ReminderFormModel::targets.
const std::array<std::pair<CustomReminderTarget, const char*>, 5> kTargets = {{
    {CustomReminderTarget::none, "none"},
    {CustomReminderTarget::quranKhatam, "quranKhatam"},
    {CustomReminderTarget::dhikrMorning, "dhikrMorning"},
    {CustomReminderTarget::tasbih, "tasbih"},
    {CustomReminderTarget::khatam, "khatam"},
}};
}  // namespace

// Two is the least width, not a limit: 6 and 5 give "06:05", and a number with three digits is
// shown whole.
QString timeText(qint64 hour, qint64 minute) {
  return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

// The named groups are sums of day bits: 1+2+4+8+16 is 31 and 32+64 is 96. They need an exact
// match; a mask of 5 (1+4) gives the short names of Monday and Wednesday.
QString daysLabel(const AppLocalizations& l, qint64 mask) {
  if (mask == 31) return l.t(u"dayLabelWeekdays");
  if (mask == 96) return l.t(u"dayLabelWeekends");
  if (mask == 127) return l.t(u"dayLabelEveryDay");
  QStringList names;
  for (int bit = 0; bit < 7; ++bit)
    if (mask & (qint64(1) << bit)) names << l.t(kDayKeys[bit]);
  return names.join(QStringLiteral(" · "));
}

bool canAdd(bool loaded, bool failed, qsizetype count) { return loaded && !failed && count < kCustomReminderCap; }

QString bodyToStore(const QString& name, const QString& body) { return body.trimmed().isEmpty() ? name : body; }

bool canSave(const QString& name, qint64 mask) { return !name.trimmed().isEmpty() && mask != 0; }

QStringList targetNames() {
  QStringList out;
  for (const auto& [t, n] : kTargets) out << QLatin1String(n);
  return out;
}

QString targetName(CustomReminderTarget target) {
  for (const auto& [t, n] : kTargets)
    if (t == target) return QLatin1String(n);
  return QStringLiteral("none");
}

CustomReminderTarget targetOf(const QString& name) {
  for (const auto& [t, n] : kTargets)
    if (name == QLatin1String(n)) return t;
  return CustomReminderTarget::none;
}

}  // namespace custom_reminder_rules

// ---- list ----

CustomRemindersModel::CustomRemindersModel(QObject* parent) : ViewModel(parent) { start(); }

CustomRemindersModel::CustomRemindersModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  start();
}

// The signals are connected before the watch is followed, so changes of loading or error that it
// causes are not missed. The final rebuild gives count and canAdd their first values without
// waiting for a list.
void CustomRemindersModel::start() {
  connect(this, &ViewModel::loadingChanged, this, &CustomRemindersModel::rebuild);
  connect(this, &ViewModel::errorChanged, this, &CustomRemindersModel::rebuild);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &CustomRemindersModel::rebuild);
  follow(_listIn, read(customRemindersRepoProvider)->watchAll());
  rebuild();
}

// Makes all rows anew from the last list, together with the count and the state of the add button.
// It also runs when loading or error changes, because canAdd depends on both.
void CustomRemindersModel::rebuild() {
  const AppLocalizations l = AppLocalizations::of(this);
  std::vector<QVariantMap> rows;
  for (const CustomReminder& r : _list) {
    rows.push_back(QVariantMap{{QStringLiteral("id"), r.id},
                               {QStringLiteral("name"), r.name},
                               {QStringLiteral("time"), custom_reminder_rules::timeText(r.hourLocal, r.minuteLocal)},
                               {QStringLiteral("days"), custom_reminder_rules::daysLabel(l, r.daysMask)},
                               {QStringLiteral("enabled"), r.enabled}});
  }
  _rows.set(rows);
  _count.set(int(_list.size()));
  _canAdd.set(custom_reminder_rules::canAdd(!loading(), !error().isEmpty(), qsizetype(_list.size())));
}

// Looks the id up in the last received list and sends a copy that differs only in the switch. An
// id that is not in the list does nothing. The visible row changes when the watch delivers the new
// list.
void CustomRemindersModel::setEnabled(qint64 id, bool on) {
  for (const CustomReminder& r : _list) {
    if (r.id != id) continue;
    QFuture<void> done = read(customRemindersRepoProvider)->update(r.copyWith({.enabled = on}));
    Q_UNUSED(done);
    return;
  }
}

void CustomRemindersModel::remove(qint64 id) {
  QFuture<void> done = read(customRemindersRepoProvider)->remove(id);
  Q_UNUSED(done);
}

// ---- form ----

ReminderFormModel::ReminderFormModel(QObject* parent) : ReminderFormModel(StateContainer::instance(), parent) {}

// The other constructor delegates here, so the language connection and the first publish happen
// for both. A fresh form starts at 06:30, on every day, with no target.
ReminderFormModel::ReminderFormModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &ReminderFormModel::publish);
  publish();
}

// Name and body are kept as typed, with their white space. Nothing that publish derives depends on
// them, so it is not called.
void ReminderFormModel::setName(const QString& v) { _name.set(v); }

void ReminderFormModel::setBody(const QString& v) { _body.set(v); }

// A cleared choice in the form arrives through setTargetIndex(-1) as an empty name, which targetOf
// turns into none.
void ReminderFormModel::setTarget(const QString& v) {
  _target = custom_reminder_rules::targetOf(v);
  publish();
}

// Must run after each change to the time, the mask, the target or the edited row; otherwise the
// texts, chips and index show the former values.
void ReminderFormModel::publish() {
  static const char16_t* keys[] = {u"dayShortMon", u"dayShortTue", u"dayShortWed", u"dayShortThu",
                                   u"dayShortFri", u"dayShortSat", u"dayShortSun"};
  const AppLocalizations l = AppLocalizations::of(this);
  std::vector<DayChip> chips;
  for (int bit = 0; bit < 7; ++bit) chips.push_back({bit, l.t(keys[bit]), bool(_mask & (1 << bit))});
  _dayChips.set(chips);
  _isNew.set(!_editing.has_value());
  const QString target = custom_reminder_rules::targetName(_target);
  _targetName.set(target);
  _targetIndex.set(int(custom_reminder_rules::targetNames().indexOf(target)));
  _timeText.set(custom_reminder_rules::timeText(_hour, _minute));
}

QVariantList ReminderFormModel::targets() const {
  const AppLocalizations l = AppLocalizations::of(this);
  QVariantList out;
  for (const QString& name : custom_reminder_rules::targetNames()) {
    // Each name in kTargets needs an entry here: the lookup gives a null key for a name it does
    // not find.
    static const QHash<QString, const char16_t*> keys = {{QStringLiteral("none"), u"customReminderTargetNone"},
                                                         {QStringLiteral("quranKhatam"), u"customReminderTargetQuran"},
                                                         {QStringLiteral("dhikrMorning"), u"customReminderTargetDhikr"},
                                                         {QStringLiteral("tasbih"), u"customReminderTargetTasbih"},
                                                         {QStringLiteral("khatam"), u"customReminderTargetKhatam"}};
    out.append(QVariantMap{{QStringLiteral("value"), name}, {QStringLiteral("label"), l.t(keys.value(name))}});
  }
  return out;
}

// Without a loaded list or a matching row the form is left as it is, which for a fresh model means
// a new reminder.
void ReminderFormModel::edit(qint64 id) {
  if (const auto& list = read(customRemindersListProvider)) {
    for (const CustomReminder& r : *list) {
      if (r.id == id) return edit(r);
    }
  }
}

// Keeps a copy of the row; its presence makes save update instead of create.
void ReminderFormModel::edit(const CustomReminder& row) {
  _editing = row;
  _name.set(row.name);
  _body.set(row.body);
  // Rows from a backup may hold anything: the form shows what a time and a mask can be.
  _hour.set(int(std::clamp<qint64>(row.hourLocal, 0, 23)));
  _minute.set(int(std::clamp<qint64>(row.minuteLocal, 0, 59)));
  // Drops bits above Sunday: 255 becomes 127, and 128 becomes 0, which save refuses until a day is
  // chosen.
  _mask.set(int(row.daysMask & 127));
  _target = CustomReminderTargetX::fromUri(row.deeplinkUri);
  publish();
}

void ReminderFormModel::setTime(int hour, int minute) {
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  _hour.set(hour);
  _minute.set(minute);
  publish();
}

void ReminderFormModel::toggleDay(int bit) {
  if (bit < 0 || bit > 6) return;
  // Flips one day: bit 0 turns 127 into 126, and a second call turns it back. The mask may reach
  // 0, as canSave is what demands a day.
  _mask.set(_mask ^ (1 << bit));
  publish();
}

// True means only that the store was asked; the outcome comes later through saved or message.
// While a write is running, further calls return false, so a double tap does not create two
// reminders.
bool ReminderFormModel::save() {
  if (_saving || !custom_reminder_rules::canSave(_name, _mask)) return false;
  const QString name = _name.get().trimmed();
  // Uses the name as typed, not the trimmed one: with an empty body, " Read " is stored as the
  // name "Read" and the body " Read ".
  const QString body = custom_reminder_rules::bodyToStore(_name, _body);
  const std::optional<QString> link = CustomReminderTargetX::uriOf(_target);
  auto repo = read(customRemindersRepoProvider);
  _saving = true;
  QFuture<void> stored;
  if (_editing) {
    // Fields not listed here keep the values of the stored row. The outer optional of the link is
    // always filled, so an empty link counts as a change to "no link" and not as "leave it".
    stored = repo->update(_editing->copyWith({.name = name,
                                              .hourLocal = _hour,
                                              .minuteLocal = _minute,
                                              .daysMask = _mask,
                                              .body = body,
                                              .deeplinkUri = std::optional<std::optional<QString>>(link)}));
  } else {
    // The empty continuation drops the created row, giving both branches the type QFuture<void>;
    // an exception still passes through it.
    stored = repo->create(name, _hour, _minute, _mask, body, link).then([](const CustomReminder&) {});
  }
  // Taking the future itself lets this run after a failure too; a continuation without that
  // parameter would be skipped. With this object as context, it does not run once the form is
  // destroyed.
  QFuture<void> done = stored.then(this, [this](QFuture<void> f) {
    // Released before the outcome is examined, so the user can save again after a failure.
    _saving = false;
    try {
      // The future has already finished, so this does not block; it rethrows a stored exception
      // into the handlers below.
      f.waitForFinished();
    } catch (const CustomReminderCapError& e) {
      // The list reached the cap while the form was open: keep the form and say why.
      diag(lcNotif(), "custom reminder not saved", e);
      const AppLocalizations l = AppLocalizations::of(this);
      // The cap is written with the digits and separators of the app's language.
      emit message(l.t(u"customReminderCapReached")
                       .replace(QStringLiteral("{n}"), QLocale(l.languageCode()).toString(kCustomReminderCap)),
                   4000);
      return;
    } catch (const std::exception& e) {
      diag(lcNotif(), "custom reminder not saved", e);
      // Leaves without emitting saved, so the sheet is not told to close.
      return;
    }
    emit saved();
  });
  Q_UNUSED(done);
  return true;
}
