/*
 * Works out what a mosque board shows at a given moment: the prayer, its phase, and the time left
 * until that phase ends. boardStateAt walks the day's five prayers in order and returns the first
 * phase whose end still lies ahead, falling through to tomorrow's fajr. Comparisons are made in
 * epoch milliseconds, while the target keeps the time zone of its adhan. The caller supplies
 * prayer times for both days, and boardTomorrow gives the start of the second.
 */
#include "app/features/masjid_display/data/board_schedule.h"

#include "app/core/time/local_time.h"

#include <QDate>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace {

using std::chrono::milliseconds;

constexpr qint64 kMsPerMinute = 60'000;
constexpr qint64 kJumuahWindowMs = 2'700'000;  // 45 minutes from Friday's adhan
constexpr qint64 kPrayerWindowMs = 600'000;    // 10 minutes from every other iqamah
constexpr qint64 kMaxIqamahMinutes = 60;

// Pairs a prayer's key with the PrayerTimes getter for its adhan. The key is a reference, so it
// must refer to one of the static strings below, which outlive every slot.
struct Slot {
  const QString& key;
  const QDateTime& (PrayerTimes::*time)() const;
};

// Each key function returns the same static object on every call; boardStateAt relies on this when
// it recognises dhuhr by address.
const QString& keyFajr() {
  static const QString k = QStringLiteral("fajr");
  return k;
}
const QString& keyDhuhr() {
  static const QString k = QStringLiteral("dhuhr");
  return k;
}
const QString& keyAsr() {
  static const QString k = QStringLiteral("asr");
  return k;
}
const QString& keyMaghrib() {
  static const QString k = QStringLiteral("maghrib");
  return k;
}
const QString& keyIsha() {
  static const QString k = QStringLiteral("isha");
  return k;
}

// Brings a setting into 0 to 60 minutes: -5 becomes 0 and 90 becomes 60.
qint64 clampMinutes(qint64 minutes) { return std::clamp<qint64>(minutes, 0, kMaxIqamahMinutes); }

// The state ending at `endMs` (epoch milliseconds), expressed in the zone of `anchor`.
BoardState stateUntil(const QString& prayer, BoardPhase phase, const QDateTime& anchor, qint64 anchorMs, qint64 endMs,
                      qint64 nowMs, bool jumuah) {
  // The end is reached by adding elapsed milliseconds to the adhan, so the target stays in the
  // adhan's zone and the countdown is right across a clock change.
  QDateTime target = endMs == anchorMs ? anchor : anchor.addMSecs(endMs - anchorMs);
  return BoardState{prayer, phase, std::move(target), milliseconds(endMs - nowMs), jumuah};
}

}  // namespace

QString describe(BoardPhase phase) {
  switch (phase) {
    case BoardPhase::beforeAdhan: return QStringLiteral("beforeAdhan");
    case BoardPhase::iqamahCountdown: return QStringLiteral("iqamahCountdown");
    case BoardPhase::prayer: return QStringLiteral("prayer");
  }
  return QStringLiteral("?");
}

QString describe(const BoardState& state) {
  // The first arg call fills %1 to %3 in one pass; the two after it each take the lowest marker
  // left, so their order matters.
  return QStringLiteral("BoardState(%1, %2, %3, %4 ms%5)")
      .arg(state.prayer, describe(state.phase), state.target.toString(Qt::ISODate))
      .arg(state.remaining.count())
      .arg(state.jumuah ? QStringLiteral(", jumuah") : QString());
}

const IqamahMinutesMap& defaultIqamahMinutes() {
  static const IqamahMinutesMap table{
      {keyFajr(), 15}, {keyDhuhr(), 10}, {keyAsr(), 10}, {keyMaghrib(), 7}, {keyIsha(), 10}};
  return table;
}

IqamahMinutesMap effectiveIqamahMinutes(const IqamahMinutesMap& user) {
  IqamahMinutesMap out = defaultIqamahMinutes();
  // Walking the defaults rather than the user's map keeps exactly the five known prayers: {"fajr":
  // 90, "other": 5} gives fajr 60, the default for the rest, and no "other".
  for (auto it = out.begin(); it != out.end(); ++it) {
    const auto found = user.constFind(it.key());
    if (found != user.constEnd()) it.value() = clampMinutes(found.value());
  }
  return out;
}

BoardState boardStateAt(const QDateTime& now, const IqamahMinutesMap& iqamah, const PrayerTimes& today,
                        const PrayerTimes& tomorrow) {
  const std::array<Slot, 5> prayers{{{keyFajr(), &PrayerTimes::fajr},
                                     {keyDhuhr(), &PrayerTimes::dhuhr},
                                     {keyAsr(), &PrayerTimes::asr},
                                     {keyMaghrib(), &PrayerTimes::maghrib},
                                     {keyIsha(), &PrayerTimes::isha}}};
  const qint64 nowMs = now.toMSecsSinceEpoch();
  // Friday is judged by the date of today's dhuhr, in that time's own zone, not by the date of
  // now.
  const bool jumuahDay = today.dhuhr().date().dayOfWeek() == Qt::Friday;

  // The times must be in ascending order. An earlier prayer's window wins over a later adhan: with
  // maghrib at 18:00 and 60 minutes to iqamah, maghrib holds the board until 19:10 even if isha is
  // called at 19:00.
  for (const Slot& slot : prayers) {
    const QDateTime& adhan = (today.*slot.time)();
    const qint64 adhanMs = adhan.toMSecsSinceEpoch();
    const bool jumuah = jumuahDay && &slot.key == &keyDhuhr();
    // Each phase excludes its end, so at the very millisecond of the adhan the board has already
    // moved on.
    if (nowMs < adhanMs) return stateUntil(slot.key, BoardPhase::beforeAdhan, adhan, adhanMs, adhanMs, nowMs, jumuah);
    if (jumuah) {
      // Friday's dhuhr has no iqamah countdown and ignores its setting: an adhan at 12:00 shows
      // the prayer phase until 12:45.
      const qint64 endMs = adhanMs + kJumuahWindowMs;
      if (nowMs < endMs) return stateUntil(slot.key, BoardPhase::prayer, adhan, adhanMs, endMs, nowMs, true);
      continue;
    }
    const auto minutes = iqamah.constFind(slot.key);
    // Clamped again, because the map may come straight from a caller and not through
    // effectiveIqamahMinutes; a missing prayer takes its default.
    const qint64 m =
        clampMinutes(minutes != iqamah.constEnd() ? minutes.value() : defaultIqamahMinutes().value(slot.key));
    // Asr at 15:00 with 10 minutes counts down to 15:10 and then shows prayer until 15:20. With 0
    // minutes the countdown is empty and prayer begins at the adhan.
    const qint64 iqamahMs = adhanMs + m * kMsPerMinute;
    if (nowMs < iqamahMs) {
      return stateUntil(slot.key, BoardPhase::iqamahCountdown, adhan, adhanMs, iqamahMs, nowMs, false);
    }
    const qint64 endMs = iqamahMs + kPrayerWindowMs;
    if (nowMs < endMs) return stateUntil(slot.key, BoardPhase::prayer, adhan, adhanMs, endMs, nowMs, false);
  }
  // All of today's windows are over, so the board counts down to the next day's first adhan.
  const QDateTime& fajr = tomorrow.fajr();
  const qint64 fajrMs = fajr.toMSecsSinceEpoch();
  return stateUntil(keyFajr(), BoardPhase::beforeAdhan, fajr, fajrMs, fajrMs, nowMs, false);
}

QDateTime boardTomorrow(const QDateTime& moment) {
  // The next day is counted on the moment's own calendar, and the result keeps the moment's kind
  // of time zone.
  const QDate next = moment.date().addDays(1);
  // localAt moves a skipped midnight forward by the skip: the day's first moment.
  switch (moment.timeSpec()) {
    case Qt::TimeZone: return localAt(next, QTime(0, 0), moment.timeZone());
    case Qt::LocalTime: return localAt(next, QTime(0, 0));
    case Qt::OffsetFromUTC: return QDateTime(next, QTime(0, 0), Qt::OffsetFromUTC, moment.offsetFromUtc());
    case Qt::UTC: break;
  }
  return QDateTime(next, QTime(0, 0), Qt::UTC);
}

std::optional<QString> masjidQrFileName(const QString& extension, const QDateTime& moment) {
  // Separators and ".." are refused because they would turn the name into a path. Otherwise "PNG"
  // at epoch millisecond 5000 gives "masjid-qr-5000.png".
  if (extension.contains(u'/') || extension.contains(u'\\') || extension.contains(QLatin1String(".."))) {
    return std::nullopt;
  }
  return QStringLiteral("masjid-qr-") + QString::number(moment.toMSecsSinceEpoch()) + QLatin1Char('.') +
         extension.toLower();
}
