/*
 * Builds the rows and choices of the reminder blocks on the notifications screen and passes their
 * edits to the notifiers. The reminder_rows functions turn settings into maps without touching any
 * model; the daily and Ramadan models feed them from the state and put the result into their
 * lists. A reminder travels to QML and back as a short name, which the tables here translate to
 * its enum value. Switches go through switchWithPermission(), while times and offsets are stored
 * directly. After a store the models do not change their own rows but wait for the provider to
 * trigger rebuild().
 */
#include "app/features/notifications/presentation/reminder_sections_model.h"

#include "app/core/device/power_manager_brand.h"
#include "app/core/hijri/hijri_cells.h"
#include "app/core/hijri/hijri_service.h"
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/notifications/news_notifications.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The row builders return a QVariantList, while the live lists hold typed maps.
std::vector<QVariantMap> asMaps(const QVariantList& rows) {
  std::vector<QVariantMap> out;
  out.reserve(std::size_t(rows.size()));
  for (const QVariant& r : rows) out.push_back(r.toMap());
  return out;
}

QString number(const AppLocalizations& l, int n) { return QLocale(l.languageCode()).toString(n); }

// A blocked row loses its tap action whatever the caller passes, so it opens no editor. It keeps
// its real `on` value, so a reminder that was switched on earlier still shows as on and can be
// switched off.
QVariantMap row(const QString& kind, const QString& title, const QString& subtitle, bool on, bool blocked,
                const QString& tap) {
  return QVariantMap{{QStringLiteral("kind"), kind},         {QStringLiteral("title"), title},
                     {QStringLiteral("subtitle"), subtitle}, {QStringLiteral("on"), on},
                     {QStringLiteral("blocked"), blocked},   {QStringLiteral("tap"), blocked ? QString() : tap}};
}

}  // namespace

namespace reminder_rows {

const QList<int> kMinuteChoices = {0, 10, 15, 20, 30, 45, 60, 90, 120};

// Takes minutes since midnight: 1290 gives 1290 / 60 = 21 and 1290 % 60 = 30, so 21:30. Values
// outside the day are clamped, because QTime would be invalid for them: 1500 becomes 1439, shown
// as 23:59, and a negative value becomes midnight. The date is only there to build a QDateTime.
QString hmText(int minuteOfDay, const QString& language) {
  const int m = std::clamp(minuteOfDay, 0, 1439);
  return formatClock(QDateTime(QDate(2000, 1, 1), QTime(m / 60, m % 60)), language);
}

// The mark needs an exact match: a current value of 20 marks the fourth chip, while 25 marks none.
QVariantList minuteChips(const AppLocalizations& l, int current) {
  QVariantList out;
  for (int minutes : kMinuteChoices) {
    out.append(QVariantMap{
        {QStringLiteral("minutes"), minutes},
        {QStringLiteral("label"), l.t(u"dailyOffsetMinutes").replace(QStringLiteral("{n}"), number(l, minutes))},
        {QStringLiteral("marked"), minutes == current}});
  }
  return out;
}

namespace {
// The one table for both directions of the translation. The names must equal the kinds used in
// dailyRows(): a row whose name is missing here would still be shown, but its switch would do
// nothing, because setSwitch() ignores unknown names.
const std::array<std::pair<DailyKind, const char*>, 7> kDailyNames = {{{DailyKind::morning, "morning"},
                                                                       {DailyKind::evening, "evening"},
                                                                       {DailyKind::kahf, "kahf"},
                                                                       {DailyKind::fast, "fast"},
                                                                       {DailyKind::history, "history"},
                                                                       {DailyKind::bedtime, "bedtime"},
                                                                       {DailyKind::sedekah, "sedekah"}}};
// Has to agree with the kinds in ramadanRows() in the same way.
const std::array<std::pair<RamadanKind, const char*>, 4> kRamadanNames = {{{RamadanKind::suhoor, "suhoor"},
                                                                           {RamadanKind::iftar, "iftar"},
                                                                           {RamadanKind::juz, "juz"},
                                                                           {RamadanKind::zakatFitr, "zakatFitr"}}};
}  // namespace

// Rows are told apart by their kind, so a kind may occur only once in a list. The whole map is
// exposed as the single role "reminder", so a new field in row() needs no new role.
LiveList<QVariantMap> rowList(QObject* owner) {
  return LiveList<QVariantMap>(owner, [](const QVariantMap& r) { return r.value(QStringLiteral("kind")).toString(); },
                               {{"reminder", [](const QVariantMap& r) { return QVariant(r); }}});
}

// The comparison is exact and case-sensitive. An unknown name gives no value, which the models'
// setters take as "do nothing".
std::optional<DailyKind> dailyKindOf(const QString& name) {
  for (const auto& [kind, n] : kDailyNames)
    if (name == QLatin1String(n)) return kind;
  return std::nullopt;
}

std::optional<RamadanKind> ramadanKindOf(const QString& name) {
  for (const auto& [kind, n] : kRamadanNames)
    if (name == QLatin1String(n)) return kind;
  return std::nullopt;
}

// The reverse lookup; a kind missing from the table gives a null string.
QString nameOf(DailyKind kind) {
  for (const auto& [k, n] : kDailyNames)
    if (k == kind) return QLatin1String(n);
  return {};
}

QString nameOf(RamadanKind kind) {
  for (const auto& [k, n] : kRamadanNames)
    if (k == kind) return QLatin1String(n);
  return {};
}

// The order here is the order on screen. Without a place, morning shows the "needs location" text
// in place of its time, is blocked and has no tap action. Bedtime passes its own subtitle and a
// fixed false instead, because it goes by a clock time and not by a prayer.
QVariantList dailyRows(const AppLocalizations& l, const DailyReminderSettings& s, bool hasPlace) {
  const auto withN = [&l](const char16_t* key, int n) { return l.t(key).replace(QStringLiteral("{n}"), number(l, n)); };
  const QString needs = l.t(u"dailyNeedsLocation");
  const bool blocked = !hasPlace;  // every row but bedtime needs prayer times
  // Picks the subtitle only; whether a row is blocked is passed to row() separately, so the two
  // have to be kept in step for each row.
  const auto sub = [&](const QString& own) { return blocked ? needs : own; };
  const QString minutes = QStringLiteral("minutes");
  return {
      row(QStringLiteral("morning"), l.t(u"dailyMorning"), sub(withN(u"dailyMorningWhen", s.morningOffsetMin)),
          s.morning, blocked, minutes),
      row(QStringLiteral("evening"), l.t(u"dailyEvening"), sub(withN(u"dailyEveningWhen", s.eveningOffsetMin)),
          s.evening, blocked, minutes),
      row(QStringLiteral("sedekah"), l.t(u"dailySedekah"),
          sub(withN(s.sedekahFridays ? u"dailySedekahFridaysWhen" : u"dailySedekahWhen", s.sedekahOffsetMin)),
          s.sedekah, blocked, minutes),
      row(QStringLiteral("kahf"), l.t(u"dailyKahf"), sub(l.t(u"dailyKahfWhen")), s.kahf, blocked, {}),
      row(QStringLiteral("fast"), l.t(u"dailyFast"), sub(l.t(u"dailyFastWhen")), s.fast, blocked, {}),
      row(QStringLiteral("history"), l.t(u"dailyHistory"), sub(l.t(u"dailyHistoryWhen")), s.history, blocked, {}),
      row(QStringLiteral("bedtime"), l.t(u"dailyBedtime"),
          l.t(u"dailyBedtimeWhen").replace(QStringLiteral("{t}"), hmText(s.bedtimeMinutes, l.languageCode())),
          s.bedtime, false, QStringLiteral("time")),
  };
}

// Built like dailyRows(), with the juz as the row that works without a place. It borrows the
// bedtime text, since both only state a clock time in {t}.
QVariantList ramadanRows(const AppLocalizations& l, const RamadanReminderSettings& s, bool hasPlace) {
  const QString needs = l.t(u"dailyNeedsLocation");
  const bool blocked = !hasPlace;  // every row but the juz needs prayer times
  const auto sub = [&](const QString& own) { return blocked ? needs : own; };
  return {
      row(QStringLiteral("suhoor"), l.t(u"rrSuhoor"),
          sub(l.t(u"rrSuhoorWhen").replace(QStringLiteral("{n}"), number(l, s.suhoorOffsetMin))), s.suhoor, blocked,
          QStringLiteral("minutes")),
      row(QStringLiteral("iftar"), l.t(u"rrIftar"), sub(l.t(u"rrIftarWhen")), s.iftar, blocked, {}),
      row(QStringLiteral("juz"), l.t(u"rrJuz"),
          l.t(u"dailyBedtimeWhen").replace(QStringLiteral("{t}"), hmText(s.juzMinutes, l.languageCode())), s.juz, false,
          QStringLiteral("time")),
      row(QStringLiteral("zakatFitr"), l.t(u"rrZakat"), sub(l.t(u"rrZakatWhen")), s.zakatFitr, blocked, {}),
  };
}

}  // namespace reminder_rows

// ---- daily ----

DailyRemindersModel::DailyRemindersModel(QObject* parent) : NotificationsBlockModel(parent) { start(); }

DailyRemindersModel::DailyRemindersModel(StateContainer* container, QObject* parent)
    : NotificationsBlockModel(container, parent) {
  start();
}

void DailyRemindersModel::start() {
  // The row texts are translated while the rows are built, so a language change has to build them
  // again.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &DailyRemindersModel::rebuild);
  onChange([this] { rebuild(); }, dailyRemindersProvider, hasPrayerTimesProvider);
}

void DailyRemindersModel::rebuild() {
  const DailyReminderSettings& s = read(dailyRemindersProvider);
  const bool loaded = read(dailyRemindersNotifierProvider)->isLoaded();
  const bool hasPlace = read(hasPrayerTimesProvider);
  // These two copies serve the choices and the switch check between rebuilds. They are set before
  // the rows, so a handler that reacts to new rows already works with the matching settings.
  _hasPlace = hasPlace;
  _settings = s;
  _rows.set(asMaps(reminder_rows::dailyRows(AppLocalizations::of(this), s, hasPlace)));
  _bedtimeMinutes.set(s.bedtimeMinutes);
  // Set last, so a view that waits for it finds the rows and the bedtime already filled in.
  _loaded.set(loaded);
}

QVariantList DailyRemindersModel::minuteChoices(const QString& kind) const {
  const std::optional<DailyKind> k = reminder_rows::dailyKindOf(kind);
  // No chip has the value -1, so a kind without an offset, or an unknown one, gets the chips with
  // none marked.
  int current = -1;
  if (k == DailyKind::morning) current = _settings.morningOffsetMin;
  if (k == DailyKind::evening) current = _settings.eveningOffsetMin;
  if (k == DailyKind::sedekah) current = _settings.sedekahOffsetMin;
  return reminder_rows::minuteChips(AppLocalizations::of(this), current);
}

// Exactly one of the two is marked. The "fridays" value of the chosen entry is what applySheet()
// looks for in the sheet's answer.
QVariantList DailyRemindersModel::sedekahDayChoices() const {
  const AppLocalizations l = AppLocalizations::of(this);
  return {QVariantMap{{QStringLiteral("fridays"), false},
                      {QStringLiteral("key"), QStringLiteral("every")},
                      {QStringLiteral("label"), l.t(u"dailySedekahEveryDay")},
                      {QStringLiteral("marked"), !_settings.sedekahFridays}},
          QVariantMap{{QStringLiteral("fridays"), true},
                      {QStringLiteral("key"), QStringLiteral("fridays")},
                      {QStringLiteral("label"), l.t(u"dailySedekahFridaysOnly")},
                      {QStringLiteral("marked"), _settings.sedekahFridays}}};
}

void DailyRemindersModel::setSwitch(const QString& kind, bool on) {
  const std::optional<DailyKind> k = reminder_rows::dailyKindOf(kind);
  if (!k) return;
  // A blocked switch only turns off.
  if (on && !_hasPlace && *k != DailyKind::bedtime) return;
  // The stored function holds the notifier itself and not this model, because the permission
  // answer may arrive after the model is gone.
  auto notifier = read(dailyRemindersNotifierProvider);
  switchWithPermission(on, [notifier, k, on] { notifier->setKind(*k, on); });
}

// An answer that is not a map, or an empty one, as from a sheet closed without a choice, changes
// nothing. The two parts are independent: for "sedekah", {minutes: 30, fridays: true} sets both
// the offset and the days, while a map with only one of them leaves the other as stored. Minutes
// sent for a kind without an offset are ignored.
void DailyRemindersModel::applySheet(const QString& kind, const QVariant& answer) {
  const std::optional<DailyKind> k = reminder_rows::dailyKindOf(kind);
  const QVariantMap a = answer.toMap();
  if (!k || a.isEmpty()) return;
  auto notifier = read(dailyRemindersNotifierProvider);
  if (a.contains(QStringLiteral("minutes"))) {
    const int minutes = a.value(QStringLiteral("minutes")).toInt();
    if (k == DailyKind::morning) notifier->setMorningOffset(minutes);
    if (k == DailyKind::evening) notifier->setEveningOffset(minutes);
    if (k == DailyKind::sedekah) notifier->setSedekahOffset(minutes);
  }
  if (k == DailyKind::sedekah && a.contains(QStringLiteral("fridays")))
    notifier->setSedekahFridays(a.value(QStringLiteral("fridays")).toBool());
}

// Stored as minutes since midnight, the form hmText() reads back: 22:15 becomes 22 * 60 + 15 =
// 1335.
void DailyRemindersModel::setBedtime(int hour, int minute) {
  read(dailyRemindersNotifierProvider)->setBedtime(hour * 60 + minute);
}

// ---- Ramadan ----

RamadanRemindersModel::RamadanRemindersModel(QObject* parent) : NotificationsBlockModel(parent) { start(); }

RamadanRemindersModel::RamadanRemindersModel(StateContainer* container, QObject* parent)
    : NotificationsBlockModel(container, parent) {
  start();
}

void RamadanRemindersModel::start() {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &RamadanRemindersModel::rebuild);
  // The minute tick is followed only as a trigger: whether the block is shown depends on the date,
  // so a window left open past midnight has to check again without any setting having changed.
  onChange([this] { rebuild(); }, ramadanRemindersProvider, hasPrayerTimesProvider, hijriServiceProvider,
           minuteTickProvider);
}

void RamadanRemindersModel::rebuild() {
  const RamadanReminderSettings& s = read(ramadanRemindersProvider);
  const bool loaded = read(ramadanRemindersNotifierProvider)->isLoaded();
  const bool hasPlace = read(hasPrayerTimesProvider);
  const QDate today = readClock(read(clockProvider)).date();
  // Both conditions must hold: outside the season the block stays hidden even when reminders are
  // switched on, and within it the block waits until the stored choices have loaded.
  const bool shown = loaded && isRamadanSeason(read(hijriServiceProvider), today);
  _hasPlace = hasPlace;
  _settings = s;
  _rows.set(asMaps(reminder_rows::ramadanRows(AppLocalizations::of(this), s, hasPlace)));
  _juzMinutes.set(s.juzMinutes);
  // Comes after the rows, so the block does not appear before its content is in place.
  _shown.set(shown);
}

QVariantList RamadanRemindersModel::suhoorChoices() const {
  return reminder_rows::minuteChips(AppLocalizations::of(this), _settings.suhoorOffsetMin);
}

void RamadanRemindersModel::setSwitch(const QString& kind, bool on) {
  const std::optional<RamadanKind> k = reminder_rows::ramadanKindOf(kind);
  if (!k) return;
  // Turning off is always allowed; turning on needs a place, except for the juz, which goes by a
  // clock time.
  if (on && !_hasPlace && *k != RamadanKind::juz) return;
  auto notifier = read(ramadanRemindersNotifierProvider);
  switchWithPermission(on, [notifier, k, on] { notifier->setKind(*k, on); });
}

// Takes a QVariant so that "no choice" can be told from 0, which is a valid offset: undefined or
// null from QML returns here, while 0 is stored.
void RamadanRemindersModel::setSuhoorOffset(const QVariant& minutes) {
  if (!minutes.isValid() || minutes.isNull()) return;
  read(ramadanRemindersNotifierProvider)->setSuhoorOffset(minutes.toInt());
}

// Minutes since midnight again: 5:30 becomes 330.
void RamadanRemindersModel::setJuzTime(int hour, int minute) {
  read(ramadanRemindersNotifierProvider)->setJuzTime(hour * 60 + minute);
}

// ---- news ----

NewsNotificationsModel::NewsNotificationsModel(QObject* parent) : NotificationsBlockModel(parent) { start(); }

NewsNotificationsModel::NewsNotificationsModel(StateContainer* container, QObject* parent)
    : NotificationsBlockModel(container, parent) {
  start();
}

// No place and no language are followed here, since this block holds nothing but two flags.
void NewsNotificationsModel::start() {
  onChange([this] { rebuild(); }, newsNotificationsEnabledProvider);
}

void NewsNotificationsModel::rebuild() {
  const bool enabled = read(newsNotificationsEnabledProvider);
  _enabled.set(enabled);
  // Loading is reported apart from the value, so a view can tell a switch that is off from one
  // whose stored choice is not known yet.
  _loaded.set(read(newsNotificationsNotifierProvider)->isLoaded());
}

// Has no check for a place, unlike the reminder switches; permission is the only condition for
// turning it on.
void NewsNotificationsModel::setEnabled(bool on) {
  auto notifier = read(newsNotificationsNotifierProvider);
  switchWithPermission(on, [notifier, on] { notifier->setEnabled(on); });
}

// ---- power manager ----

PowerManagerNoteModel::PowerManagerNoteModel(QObject* parent) : ViewModel(parent) { start(); }

PowerManagerNoteModel::PowerManagerNoteModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent) {
  start();
}

void PowerManagerNoteModel::start() {
  // A missing brand becomes an empty string, so QML gets a plain text and can take empty as "no
  // note to show".
  follow(_brand, read(powerManagerBrandProvider),
         [](const std::optional<QString>& brand) { return brand.value_or(QString()); });
}
