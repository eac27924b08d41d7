/*
 * Plans the Ramadan reminders by walking the input's days and skipping those outside the ninth
 * Hijri month. Each enabled switch derives a moment from the day's prayer times or from a chosen
 * clock time, and the local function add drops past moments and fills the common fields. The
 * result follows the days and then the order of the blocks, not the time: the juz reminder
 * precedes the zakat one even when it is due later.
 */
#include "app/domain/notifications/ramadan_plan.h"

#include "app/core/hijri/hijri_service.h"
#include "app/core/time/local_time.h"
#include "app/domain/notifications/notification_plan.h"
#include "app/domain/quran/juz_index.h"

#include <QTime>

namespace {
constexpr int kRamadan = 9;
}  // namespace

int ramadanNotificationId(QDate date, RamadanKind kind) {
  // Day digit 3 and juz (index 2) give 4032. The highest result is 4093, inside the range
  // isPlannedId accepts; reordering RamadanKind would change the ids.
  return 4000 + planDaySlot(date) * 10 + static_cast<int>(kind);
}

std::vector<PlannedNotification> planRamadan(const PlanInput& input) {
  if (!input.ramadan || !input.ramadan->anyOn()) return {};
  const RamadanReminderSettings& s = *input.ramadan;
  const RamadanText& text = input.strings.ramadan;
  // Without mosque mode no sound is named, which leaves the choice to the channel.
  const std::optional<QString> sound =
      input.settings.mosqueMode ? std::optional<QString>(QStringLiteral("silent")) : std::nullopt;

  std::vector<PlannedNotification> out;
  for (const DayPrayers& day : input.days) {
    const QDate date = day.date().date();
    HijriCalendar hijri;
    try {
      hijri = input.calendar.fromDate(date);
    } catch (const HijriRangeError&) {
      continue;  // outside the calendar's range no Ramadan is known
    }
    if (hijri.hMonth != kRamadan) continue;
    const PrayerTimes& times = day.times();

    auto add = [&](RamadanKind kind, const QDateTime& when, const QString& title, const QString& body,
                   const QString& payload) {
      // A moment exactly equal to now is dropped too.
      if (!(when > input.now)) return;
      out.push_back({.id = ramadanNotificationId(date, kind),
                     .kind = PlanKind::ramadan,
                     .when = when,
                     .repeat = PlanRepeat::none,
                     .title = title,
                     .body = body,
                     .payload = payload,
                     .channel = QString::fromLatin1(kDailyChannel),
                     .sound = sound});
    };

    if (s.suhoor) {
      // The end of suhoor is imsak, and fajr when the imsak offset rule gives none.
      const QDateTime end =
          imsakFor(day, input.settings.imsakOffsetMinutes, input.settings.calcMethod, kRamadan).value_or(times.fajr());
      // With suhoor ending at 04:20 and an offset of 30 the reminder is due at 03:50. The body
      // receives the same number of minutes, so text and time agree.
      add(RamadanKind::suhoor, end.addSecs(-qint64(s.suhoorOffsetMin) * 60), text.suhoorTitle,
          text.suhoorBody(s.suhoorOffsetMin), QStringLiteral("/ramadan"));
    }
    if (s.iftar) {
      add(RamadanKind::iftar, times.maghrib(), text.iftarTitle, text.iftarBody, QStringLiteral("/ramadan"));
    }
    // The list counts from zero, so day 1 reads entry 0 and day 30 entry 29; the check keeps the
    // index within those bounds.
    if (s.juz && hijri.hijriDay >= 1 && hijri.hijriDay <= 30) {
      const JuzMeta& juz = JuzIndex::all().at(static_cast<std::size_t>(hijri.hijriDay - 1));
      // Minutes after midnight are split into hour and minute: 1260 gives 21:00. A value above
      // 1439 would make an invalid time.
      const QDateTime when = localAt(date, QTime(s.juzMinutes / 60, s.juzMinutes % 60));
      add(RamadanKind::juz, when, text.juzTitle, text.juzWithName(juz.number, juz.name), QStringLiteral("/quran"));
    }
    if (s.zakatFitr && hijri.hijriDay >= 27 && hijri.hijriDay <= 29) {
      // Due a quarter of an hour after asr: asr at 15:30 gives 15:45.
      add(RamadanKind::zakatFitr, times.asr().addSecs(15 * 60), text.zakatTitle, text.zakatBody,
          QStringLiteral("/zakat?tab=fitr"));
    }
  }
  return out;
}
