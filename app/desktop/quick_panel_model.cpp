/*
 * Fills the panel's properties from the settings, clock, Hijri and prayer-day cells. Both
 * constructors go through one start step, which ties the language signal, a repeating timer and
 * the watched cells to the same rebuild. Rebuild computes its values from scratch and keeps
 * nothing between runs, so the triggers may come in any order. Without a prayer day the
 * next-prayer texts, the qibla and the rows are emptied, while the Hijri date stays.
 */
#include "app/desktop/quick_panel_model.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/desktop/tray_text.h"
#include "app/domain/history/history_event.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/qibla/qibla_calculator.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

namespace {
// The countdown shows whole minutes, so a tick three times a minute keeps it close to the real
// time.
constexpr int kRebuildMs = 20'000;
}  // namespace

QuickPanelModel::QuickPanelModel(QObject* parent) : ViewModel(parent) { start(); }

QuickPanelModel::QuickPanelModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) { start(); }

void QuickPanelModel::start() {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &QuickPanelModel::rebuild);
  _timer.setInterval(kRebuildMs);
  connect(&_timer, &QTimer::timeout, this, &QuickPanelModel::rebuild);
  _timer.start();
  // The clock cell holds a clock to be read, not a ticking moment, so the passing of time reaches
  // rebuild through the timer and not through this subscription.
  onChange([this] { rebuild(); }, settingsStateProvider, clockProvider, hijriServiceProvider, prayerDayProvider);
}

void QuickPanelModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  // Read once, so that the Hijri date, the next prayer and the countdown all refer to the same
  // moment.
  const QDateTime now = readClock(read(clockProvider));
  const AppLocalizations l = AppLocalizations::of(this);
  const QString language = l.languageCode();

  const HijriCalendar h = read(hijriServiceProvider).fromDate(now.date());
  _hijriDate.set(l.number(h.hijriDay) + u' ' + hijriMonthName(h.hMonth, language) + u' ' + l.number(h.hYear));
  const std::optional<PrayerDay>& day = read(prayerDayProvider);
  _hasPlace.set(day.has_value());
  std::vector<Row> rows;
  if (day) {
    const PrayerTimes& times = day->times;
    const auto [nextPrayer, nextAt] = times.next(now);
    const QString nextName = l.t(nextPrayer);
    _nextName.set(nextName);
    _nextTime.set(l.clock(nextAt));
    _nextIn.set(l.t(u"trayIn")
                    .replace(QStringLiteral("{prayer}"), nextName)
                    .replace(QStringLiteral("{dur}"), compactUntil(l, nextAt, now)));
    const std::pair<const char*, QDateTime> five[] = {{"fajr", times.fajr()},
                                                      {"dhuhr", times.dhuhr()},
                                                      {"asr", times.asr()},
                                                      {"maghrib", times.maghrib()},
                                                      {"isha", times.isha()}};
    for (const auto& [name, at] : five) {
      const QString prayer = QString::fromLatin1(name);
      // The mark compares untranslated keys, so it does not depend on the language; if the next
      // prayer is none of these five, no row is marked.
      rows.push_back({prayer, l.t(prayer), l.clock(at), prayer == nextPrayer});
    }
    // Dereferencing both coordinates relies on a prayer day existing only when they are set.
    _qibla.set(l.qiblaShort() + u' ' +
               bearingLabel(l, QiblaCalculator::bearing(*settings->locationLat, *settings->locationLng)));
  } else {
    _nextName.set({});
    _nextTime.set({});
    _nextIn.set({});
    _qibla.set({});
  }
  // Still empty when there is no prayer day, which clears the rows of an earlier place.
  _rows.set(rows);
}
