/*
 * Builds the Ramadan screen's texts in one pass: rebuild reads the Hijri day, prayer day, settings
 * and minute, and sets the values afresh. The kicker and month line need only the Hijri date, so
 * they are set before the early return for a day without prayer times; the status line and rows
 * need those times. A change of language or of a watched provider runs the whole pass again.
 */
#include "app/features/shalat/presentation/ramadan_screen_model.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/history/history_event.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/prayer/prayer_day_view.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/bidi_text.h"

namespace {

// The Hijri month of a date, or 0 outside the table.
int hijriMonthOf(const HijriService& service, QDate date) {
  try {
    return service.fromDate(date).hMonth;
  } catch (const std::exception&) {
    // 0 is no month, so the caller's comparison with 9 simply fails and no suhoor line is shown.
    return 0;
  }
}

}  // namespace

QString RamadanScreenModel::iftarDua() { return QStringLiteral("ذَهَبَ الظَّمَأُ وَابْتَلَّتِ الْعُرُوقُ وَثَبَتَ الأَجْرُ إِنْ شَاءَ اللَّهُ"); }

RamadanScreenModel::RamadanScreenModel(QObject* parent) : RamadanScreenModel(StateContainer::instance(), parent) {}

RamadanScreenModel::RamadanScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _rows(this, [](const Row& r) { return r.key; },
            {{"label", [](const Row& r) { return r.label; }}, {"value", [](const Row& r) { return r.value; }}}) {
  // The language is not among the watched providers, so it needs its own connection.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &RamadanScreenModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider, prayerDayProvider, hijriTodayProvider, hijriServiceProvider,
           minuteTickProvider);
}

void RamadanScreenModel::rebuild() {
  const QString language = LocalizationScope::instance()->language();
  const AppLocalizations l(language);
  const HijriCalendar& today = read(hijriTodayProvider);
  const std::optional<PrayerDay>& day = read(prayerDayProvider);
  const bool inRamadan = today.hMonth == 9;
  // Keeps hijriMonthName from being asked for a month outside 1 to 12; the month line is then
  // empty.
  const bool knownMonth = today.hMonth >= 1 && today.hMonth <= 12;
  _kicker.set(inRamadan ? l.ramadanDayN(today.hijriDay, today.hYear) : l.t(u"ramadanNotInMonth"));
  _monthLine.set(!inRamadan && knownMonth ? l.ramadanCurrentMonth(hijriMonthName(today.hMonth, language), today.hYear)
                                          : QString());
  _hasTimes.set(day.has_value());
  if (!day) {
    // Status and rows are both cleared, so no times of an earlier place or day linger.
    _statusLine.set({});
    return _rows.set({});
  }
  const PrayerTimes& times = day->times;
  // Isolated left to right so that the digits of a time keep their order within Arabic text.
  const auto hm = [&l](const QDateTime& t) { return bidi::isolateLtr(l.clock(t)); };

  QString status;
  if (inRamadan) {
    const QDateTime now = read(minuteTickProvider);
    // Fajr itself counts as fasting and Maghrib itself does not. With Fajr at 04:38 and Maghrib at
    // 17:52, noon shows 5 hours 52 minutes left.
    if (now >= times.fajr() && now < times.maghrib()) {
      const HoursMinutes left = hoursMinutesUntil(now, times.maghrib());
      status = l.ramadanFastInProgress(bidi::isolateLtr(l.trayDuration(left.hours, left.minutes)));
    } else if (now < times.fajr()) {
      status = l.ramadanSuhoorEnds(hm(times.fajr()));
    } else if (hijriMonthOf(read(hijriServiceProvider), day->date.addDays(1)) == 9) {
      // After Maghrib the next suhoor ends at tomorrow's Fajr; the last evening of Ramadan has none.
      if (const auto tomorrow = prayerTimesOn(*read(settingsStateProvider), day->date.addDays(1), day->zone)) {
        // If tomorrow's times cannot be had, the status stays empty rather than repeating today's
        // Fajr, which has passed.
        status = l.ramadanSuhoorEnds(hm(tomorrow->fajr()));
      }
    }
  }
  // Outside Ramadan no branch has run, so this clears the line.
  _statusLine.set(status);

  std::vector<Row> rows;
  // Imsak is optional, so the card has three or four rows. The text key identifies a row and stays
  // the same when the language changes its label.
  if (day->imsak) rows.push_back({QStringLiteral("ramadanImsakLabel"), l.t(u"ramadanImsakLabel"), hm(*day->imsak)});
  rows.push_back({QStringLiteral("ramadanSuhoorEndsLabel"), l.t(u"ramadanSuhoorEndsLabel"), hm(times.fajr())});
  rows.push_back({QStringLiteral("ramadanIftarLabel"), l.t(u"ramadanIftarLabel"), hm(times.maghrib())});
  // Tarawih has no time of its own here; the row shows Isha.
  rows.push_back({QStringLiteral("ramadanTarawihLabel"), l.t(u"ramadanTarawihLabel"), hm(times.isha())});
  _rows.set(rows);
}
