/*
 * Turns the settings, the day's prayer times and the custom reminders into the texts and rows of
 * the notifications screen, and carries out the screen's actions. Both constructors call start(),
 * which ties rebuild() to its sources, and rebuild() recomputes all shown values together. An
 * action does not touch the rows itself: a stored change comes back through the settings and
 * rebuild(). Actions that wait for an answer chain futures on this model; a failed step is logged
 * and turned into a plain value, so the chain goes on to its next step.
 */
#include "app/features/notifications/presentation/notifications_screen_model.h"

#include "app/core/notify/notify_log.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/diag.h"
#include "app/domain/notifications/adhan_notifier.h"
#include "app/domain/notifications/custom_reminders_repo.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/features/notifications/presentation/in_app_adhan_test.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QLocale>

#include <cstdlib>
#include <memory>

namespace {

// The answer of a finished future, or false when it failed.
bool answered(QFuture<bool>& f, const char* phrase) {
  try {
    // result() rethrows the exception a failed future carries; catching it here lets the calling
    // continuation carry on with false.
    return f.result();
  } catch (const std::exception& e) {
    diag(lcNotif(), phrase, e);
  } catch (...) {
    diag(lcNotif(), phrase, QStringLiteral("unknown error"));
  }
  return false;
}

// The counterpart of answered() for futures without a value: QFuture<void> has no result(), but
// waitForFinished() rethrows a stored exception as well. The callers pass futures that have
// already finished, so nothing blocks here.
void finished(QFuture<void>& f, const char* phrase) {
  try {
    f.waitForFinished();
  } catch (const std::exception& e) {
    diag(lcNotif(), phrase, e);
  } catch (...) {
    diag(lcNotif(), phrase, QStringLiteral("unknown error"));
  }
}

}  // namespace

// These keys serve as row keys, as translation keys and as keys of the stored preferences. Their
// order must match the array of times in rebuild(), which is paired with them by index.
const QStringList NotificationsScreenModel::kPrayers = {QStringLiteral("fajr"), QStringLiteral("dhuhr"),
                                                        QStringLiteral("asr"), QStringLiteral("maghrib"),
                                                        QStringLiteral("isha")};
// Minutes relative to the prayer time, so a negative value alerts before it.
const QList<int> NotificationsScreenModel::kOffsetChoices = {0, -5, -10, -15};
const QList<AdhanSound> NotificationsScreenModel::kSoundChoices = {AdhanSound::off, AdhanSound::silent,
                                                                   AdhanSound::defaultBeep, AdhanSound::adzan};

NotificationsScreenModel::NotificationsScreenModel(QObject* parent) : NotificationsBlockModel(parent) { start(); }

NotificationsScreenModel::NotificationsScreenModel(StateContainer* container, QObject* parent)
    : NotificationsBlockModel(container, parent) {
  start();
}

void NotificationsScreenModel::start() {
  // The language is announced by a signal and not by a provider, so it needs its own connection;
  // without it the texts would stay in the old language until another source changes.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &NotificationsScreenModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider, prayerDayProvider, minuteTickProvider,
           customRemindersListProvider);
}

QString NotificationsScreenModel::soundIcon(AdhanSound sound) {
  // There is no default case, so a compiler that checks switches over enums can point out a sound
  // added later. The adhan sound leaves the switch and takes the return below it, which also gives
  // the function a result on every path.
  switch (sound) {
    case AdhanSound::off: return QStringLiteral("notifications_off");
    case AdhanSound::silent: return QStringLiteral("notifications_none");
    case AdhanSound::defaultBeep: return QStringLiteral("notifications_active");
    case AdhanSound::adzan: break;
  }
  return QStringLiteral("volume_up");
}

QString NotificationsScreenModel::soundLabel(const AppLocalizations& l, AdhanSound sound) {
  switch (sound) {
    case AdhanSound::off: return l.t(u"notifSoundOff");
    case AdhanSound::silent: return l.t(u"notifSoundSilent");
    case AdhanSound::defaultBeep: return l.t(u"notifSoundDefault");
    case AdhanSound::adzan: break;
  }
  return l.t(u"notifSoundAdzan");
}

// The sign is dropped because the text itself says "before": -10 puts 10 into {n}, written with
// the digits of the interface language, while 0 has a text of its own without a number.
QString NotificationsScreenModel::offsetLabel(const AppLocalizations& l, int offset) {
  if (offset == 0) return l.t(u"notifAlertTimeExact");
  return l.t(u"notifAlertTimeMinBefore")
      .replace(QStringLiteral("{n}"), QLocale(l.languageCode()).toString(std::abs(offset)));
}

QString NotificationsScreenModel::summaryLine(const AppLocalizations& l, const PrayerNotifPref& pref) {
  return soundLabel(l, pref.sound) + QStringLiteral(" · ") + offsetLabel(l, pref.offset);
}

void NotificationsScreenModel::rebuild() {
  const SettingsStatePtr s = read(settingsStateProvider);
  const QDateTime now = read(minuteTickProvider);
  const AppLocalizations l = AppLocalizations::of(this);
  const std::optional<PrayerDay>& day = read(prayerDayProvider);
  const bool hasPlace = day.has_value();
  // Without a place both containers stay empty, so the rows and times of an earlier place are
  // cleared as well.
  std::vector<Row> rows;
  QMap<QString, QString> times;
  if (hasPlace) {
    const PrayerTimes& t = day->times;
    // Same order as kPrayers: index 3, for example, pairs "maghrib" with t.maghrib(). A prayer
    // added to one list has to be added to the other at the same position.
    const QDateTime at[] = {t.fajr(), t.dhuhr(), t.asr(), t.maghrib(), t.isha()};
    for (qsizetype i = 0; i < kPrayers.size(); ++i) {
      const QString& key = kPrayers[i];
      const PrayerNotifPref pref = s->prefFor(key);
      const QString time = l.clock(at[i]);
      times.insert(key, time);
      rows.push_back({key, l.t(key), time, soundIcon(pref.sound), summaryLine(l, pref)});
    }
  }
  // Set before the rows, so whoever reacts to changed rows and opens a sheet gets the times that
  // belong to them.
  _times = times;
  _rows.set(rows);
  _hasPlace.set(hasPlace);
  _mosqueMode.set(s->mosqueMode);
  const auto& custom = read(customRemindersListProvider);
  // A list that is not there yet counts as zero and shows the same text as an empty one.
  const int customCount = custom ? int(custom->size()) : 0;
  _customSummary.set(customCount > 0 ? l.customRemindersCount(customCount) : l.customRemindersEmpty());
}

// The preference is read afresh from the settings, while the time comes from the last rebuild()
// and is an empty string when no place is set or the prayer is unknown.
QVariant NotificationsScreenModel::sheetFor(const QString& prayer) const {
  const PrayerNotifPref pref = read(settingsStateProvider)->prefFor(prayer);
  const AppLocalizations l = AppLocalizations::of(this);
  return QVariantMap{{QStringLiteral("title"), l.t(u"notifFor").replace(QStringLiteral("{name}"), l.t(prayer))},
                     {QStringLiteral("time"), _times.value(prayer)},
                     {QStringLiteral("sound"), enumName(pref.sound)},
                     {QStringLiteral("offset"), pref.offset}};
}

QVariantList NotificationsScreenModel::offsetChoices(int current) const {
  const AppLocalizations l = AppLocalizations::of(this);
  QVariantList out;
  for (int offset : kOffsetChoices) {
    out.append(QVariantMap{{QStringLiteral("offset"), offset},
                           {QStringLiteral("label"), offsetLabel(l, offset)},
                           {QStringLiteral("marked"), offset == current}});
  }
  return out;
}

// Sounds travel to and from QML as enum names, so the mark is found by comparing names; a name
// that matches no choice marks nothing.
QVariantList NotificationsScreenModel::soundChoices(const QString& current) const {
  const AppLocalizations l = AppLocalizations::of(this);
  QVariantList out;
  for (AdhanSound sound : kSoundChoices) {
    out.append(QVariantMap{{QStringLiteral("sound"), enumName(sound)},
                           {QStringLiteral("label"), soundLabel(l, sound)},
                           {QStringLiteral("icon"), soundIcon(sound)},
                           {QStringLiteral("marked"), enumName(sound) == current}});
  }
  return out;
}

// True means that a write was started, not that it has succeeded. With {adzan, 0} stored, the
// answer "adzan" and -10 differs and is written, while "adzan" and 0 returns false. A prayer
// outside kPrayers is turned away first, so no stray key gets into the preferences.
bool NotificationsScreenModel::savePref(const QString& prayer, const QString& sound, int offset) {
  if (!kPrayers.contains(prayer)) return false;
  const SettingsStatePtr s = read(settingsStateProvider);
  const PrayerNotifPref before = s->prefFor(prayer);
  const PrayerNotifPref after{enumFromName<AdhanSound>(sound, before.sound), offset};
  if (after == before) return false;
  auto controller = read(settingsControllerProvider);
  auto notifier = read(adhanNotifierProvider);
  QFuture<void> done = controller
                           ->mutate([prayer, after](const SettingsState& current) {
                             // Starts from the state handed to the mutation and not from the one
                             // read above, so a change made to another prayer in the meantime is
                             // kept; only this prayer's entry is replaced.
                             PrayerNotifPrefs prefs = current.prayerNotifPrefs;
                             prefs.insert(prayer, after);
                             return current.copyWith({.prayerNotifPrefs = prefs});
                           })
                           .then(this,
                                 [notifier](QFuture<bool> stored) {
                                   // Called for its log line only: the re-plan follows whether or
                                   // not the write succeeded. It has to wait for the write,
                                   // because a plan made earlier could still use the old
                                   // preference.
                                   answered(stored, "prayer alert not stored");
                                   return notifier->scheduleForToday();
                                 })
                           .unwrap()
                           .then(this, [](QFuture<void> f) { finished(f, "re-plan failed"); });
  Q_UNUSED(done);
  return true;
}

void NotificationsScreenModel::setMosqueMode(bool on) {
  read(settingsControllerProvider)->mutate([on](const SettingsState& s) { return s.copyWith({.mosqueMode = on}); });
}

void NotificationsScreenModel::enableAdhanReminders() {
  auto notifier = read(adhanNotifierProvider);
  // The steps run as continuations of this model and are dropped when it is destroyed, so they can
  // use `this` without a guard. Only a grant leads to a re-plan; a refused or failed request skips
  // it and ends in the denial message.
  QFuture<void> done = notifier->requestPermissions()
                           .then(this,
                                 [this, notifier](QFuture<bool> f) -> QFuture<bool> {
                                   if (!answered(f, "permission request failed"))
                                     return QtFuture::makeReadyFuture(false);
                                   return notifier->scheduleForToday().then(this, [](QFuture<void> r) {
                                     finished(r, "re-plan failed");
                                     // The value passed on stands for the permission, not for the
                                     // re-plan, whose failure is only logged.
                                     return true;
                                   });
                                 })
                           .unwrap()
                           .then(this, [this](QFuture<bool> f) {
                             const AppLocalizations l = AppLocalizations::of(this);
                             emit message(answered(f, "permission request failed") ? l.t(u"adhanScheduled")
                                                                                   : l.t(u"notifPermissionDenied"),
                                          4000);
                           });
  Q_UNUSED(done);
}

// Tries the in-app adhan first and falls back to a test notification with a preview. The bool
// handed down the chain means "the card plays": true ends without a message, false leads to one.
// If the card has nothing to play and the notification is shown, for example, `shown` becomes
// true, the preview step answers false and "adhanPlayingInApp" appears.
void NotificationsScreenModel::testAdhan() {
  auto notifier = read(adhanNotifierProvider);
  const InAppAdhanTest inApp = read(inAppAdhanTestProvider);
  const QString locale = read(settingsStateProvider)->locale;
  // Shared between two continuations: it carries the result of the test notification past the
  // preview step, whose own answer takes its place in the chain.
  auto shown = std::make_shared<bool>(false);
  QFuture<void> done = notifier->requestPermissions()
                           .then(this,
                                 [inApp](QFuture<bool> f) {
                                   // A refusal does not stop the test, since the in-app adhan is
                                   // tried in either case; the call is here to log a failed
                                   // request.
                                   answered(f, "permission request failed");  // the answer is not used
                                   return inApp();
                                 })
                           .unwrap()
                           .then(this,
                                 [this, notifier, locale, shown](QFuture<bool> played) -> QFuture<bool> {
                                   if (answered(played, "in-app adhan test failed"))
                                     return QtFuture::makeReadyFuture(true);
                                   return notifier->fireTest(locale)
                                       .then(this,
                                             [notifier, shown](QFuture<bool> f) {
                                               *shown = answered(f, "test notification failed");
                                               return notifier->previewInApp();
                                             })
                                       .unwrap()
                                       .then(this, [](QFuture<void> f) {
                                         finished(f, "adhan preview failed");
                                         return false;
                                       });
                                 })
                           .unwrap()
                           .then(this, [this, shown](QFuture<bool> f) {
                             if (answered(f, "adhan test failed")) return;  // the adhan card plays; no message
                             const AppLocalizations l = AppLocalizations::of(this);
                             emit message(*shown ? l.t(u"adhanPlayingInApp") : l.t(u"adhanNotifFailed"), 3000);
                           });
  Q_UNUSED(done);
}
