/*
 * Turns the daily choices and the prayer times of the planned days into notification records. For
 * each day it appends one-off records placed relative to a prayer, then drops those already
 * passed, and last adds the bedtime record, which depends only on the clock. The Hijri date
 * decides the history line and the fast, and the history line travels inside the morning reminder
 * when that is on.
 */
#include "app/domain/notifications/daily_plan.h"

#include "app/core/hijri/hijri_service.h"
#include "app/core/time/local_time.h"
#include "app/domain/notifications/notification_plan.h"

#include <QTime>
#include <QUrl>

namespace {

constexpr qint64 kHorizonSecs = 48 * 3600;
// Equals day slot 0 with bedtime's index 5, so no other kind, each having a different last digit,
// can share it.
constexpr int kBedtimeId = 3005;  // one daily repeating record, whatever the day

// Asked separately for a day and for the day after it, so on the last date the calendar covers the
// history line can remain while the fast reminder drops out.
std::optional<HijriCalendar> hijriOf(const HijriService& calendar, QDate date) {
  try {
    return calendar.fromDate(date);
  } catch (const HijriRangeError&) {
    return std::nullopt;  // outside the calendar's range: no Hijri-dependent reminder that day
  }
}

}  // namespace

// Slot 4 and sedekah (index 6) give 3000 + 40 + 6 = 3046. The index is the enum position, so
// reordering DailyKind changes the ids, and an index of 10 or more would run into the next slot.
int dailyNotificationId(QDate date, DailyKind kind) { return 3000 + planDaySlot(date) * 10 + static_cast<int>(kind); }

int dailyTier(const PlannedNotification& record, const QDateTime& now) {
  if (record.repeat != PlanRepeat::none) return 2;
  // The bound is exclusive: a record exactly 48 hours ahead is already in tier 5.
  return record.when < now.addSecs(kHorizonSecs) ? 3 : 5;
}

namespace plan_detail {

std::optional<QString> fastReason(const HijriCalendar& hijri, QDate day, const DailyText& text) {
  if (hijri.hMonth == 9) return std::nullopt;
  // Must come before the date and weekday rules, or a forbidden day falling on a Monday would get
  // the Monday text.
  if (isFastingForbidden(hijri)) return std::nullopt;
  if (hijri.hMonth == 12 && hijri.hijriDay == 9) return text.fastArafah;
  if (hijri.hMonth == 1 && hijri.hijriDay == 10) return text.fastAshura;
  if (hijri.hijriDay >= 13 && hijri.hijriDay <= 15) return text.fastWhiteDays;
  if (day.dayOfWeek() == Qt::Monday) return text.fastMonday;
  if (day.dayOfWeek() == Qt::Thursday) return text.fastThursday;
  return std::nullopt;
}

QString historyLine(const HistoryEvents& events, const QString& language) {
  // Guards front() below; the empty result is what planDaily takes as having no history line.
  // Three events give the first one's title followed by " (+2)".
  if (events.empty()) return {};
  const HistoryEvent& first = events.front();
  QString line = historyDateLabel(first, language) + QStringLiteral(": ") + first.title.text(language);
  if (events.size() > 1) line += QStringLiteral(" (+%1)").arg(events.size() - 1);
  return line;
}

}  // namespace plan_detail

std::vector<PlannedNotification> planDaily(const PlanInput& input) {
  if (!input.daily || !input.daily->anyOn()) return {};
  const DailyReminderSettings& s = *input.daily;
  const DailyText& text = input.strings.daily;
  const std::optional<QString> sound =
      input.settings.mosqueMode ? std::optional<QString>(QStringLiteral("silent")) : std::nullopt;

  std::vector<PlannedNotification> out;
  auto add = [&](int id, const QDateTime& when, const QString& title, const QString& body, const QString& payload,
                 PlanRepeat repeat = PlanRepeat::none) {
    out.push_back({.id = id,
                   .kind = PlanKind::daily,
                   .when = when,
                   .repeat = repeat,
                   .title = title,
                   .body = body,
                   .payload = payload,
                   .channel = QString::fromLatin1(kDailyChannel),
                   .sound = sound});
  };

  for (const DayPrayers& day : input.days) {
    const QDate date = day.date().date();
    const QDate next = date.addDays(1);
    const PrayerTimes& times = day.times();
    const std::optional<HijriCalendar> hijri = hijriOf(input.calendar, date);

    QString historyLine;
    // Declared outside the condition because the separate history reminder needs the first event's
    // id for its link.
    HistoryEvents events;
    if (s.history && hijri) events = eventsOn(input.history, hijri->hMonth, hijri->hijriDay);
    if (!events.empty()) historyLine = plan_detail::historyLine(events, input.strings.lang);

    const QDateTime morning = times.fajr().addSecs(qint64(s.morningOffsetMin) * 60);
    if (s.morning) {
      QString body = text.morningBody;
      if (!historyLine.isEmpty()) body += QLatin1Char('\n') + text.onThisDay(historyLine);
      add(dailyNotificationId(date, DailyKind::morning), morning, text.morningTitle, body,
          QStringLiteral("/dua/morning"));
    } else if (!historyLine.isEmpty()) {
      // Encoded so that an id with reserved characters stays one query value: "a&b" becomes
      // "a%26b".
      const QString payload =
          QStringLiteral("/home?history=") + QString::fromLatin1(QUrl::toPercentEncoding(events.front().id));
      add(dailyNotificationId(date, DailyKind::history), times.fajr().addSecs(30 * 60), text.historyTitle, historyLine,
          payload);
    }

    if (s.sedekah && (!s.sedekahFridays || date.dayOfWeek() == Qt::Friday)) {
      QDateTime when = times.fajr().addSecs(qint64(s.sedekahOffsetMin) * 60);
      if (s.morning) {
        const qint64 minutes = morning.secsTo(when) / 60;  // truncated toward zero
        // Keeps the two reminders apart. With fajr at 05:00 and a morning offset of 30, a charity
        // offset of 27 gives 05:27, three minutes before 05:30, so it moves to 05:35; an offset of
        // 20 gives a distance of -10 and stays at 05:20.
        if (minutes >= -4 && minutes <= 4) when = morning.addSecs(5 * 60);
      }
      add(dailyNotificationId(date, DailyKind::sedekah), when, text.sedekahTitle, text.sedekahBody,
          QStringLiteral("/zakat"));
    }

    if (s.evening) {
      add(dailyNotificationId(date, DailyKind::evening), times.asr().addSecs(qint64(s.eveningOffsetMin) * 60),
          text.eveningTitle, text.eveningBody, QStringLiteral("/dua/evening"));
    }

    if (s.kahf && date.dayOfWeek() == Qt::Thursday) {
      const QDateTime when = times.maghrib().addSecs(15 * 60);
      // A late sunset can push the moment past midnight: maghrib at 23:50 gives 00:05 on Friday,
      // and the reminder is dropped.
      if (when.date() == date) {
        add(dailyNotificationId(date, DailyKind::kahf), when, text.kahfTitle, text.kahfBody,
            QStringLiteral("/surah/18"));
      }
    }

    if (s.fast) {
      const QDateTime when = times.maghrib().addSecs(30 * 60);
      // The reminder goes out the evening before, so the next day's dates choose the text while
      // the id keeps the evening's own date.
      const std::optional<HijriCalendar> nextHijri = hijriOf(input.calendar, next);
      if (when.date() == date && nextHijri) {
        if (const auto reason = plan_detail::fastReason(*nextHijri, next, text)) {
          add(dailyNotificationId(date, DailyKind::fast), when, text.fastTitle, *reason, QStringLiteral("/calendar"));
        }
      }
    }
  }

  // Passed one-off moments are dropped; the bedtime record below repeats and is always kept.
  std::erase_if(out, [&](const PlannedNotification& r) { return !(r.when > input.now); });

  if (s.bedtime) {
    const QTime time(s.bedtimeMinutes / 60, s.bedtimeMinutes % 60);
    QDateTime when = localAt(input.now.date(), time);
    // At or after bedtime the first moment is tomorrow's. It is rebuilt from date and clock time,
    // not by adding 24 hours, so that a change of the local offset does not shift it.
    if (!(when > input.now)) when = localAt(input.now.date().addDays(1), time);
    add(kBedtimeId, when, text.bedtimeTitle, text.bedtimeBody, QStringLiteral("/dua/sleep"), PlanRepeat::daily);
  }
  return out;
}
