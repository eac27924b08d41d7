#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <chrono>
#include <optional>

#include "app/domain/prayer/prayer_times.h"

// The schedule of the mosque display board: which prayer the board is about, which phase the
// congregation is in, and when that phase ends. Pure: the moment and the times are arguments.

// Whole minutes from adhan to iqamah, keyed by prayer ("fajr" ... "isha").
using IqamahMinutesMap = QMap<QString, qint64>;

// In this order; the board picks its phase texts by it.
enum class BoardPhase {
  beforeAdhan,      // counting down to a prayer's adhan
  iqamahCountdown,  // the adhan has been called, counting down to the iqamah
  prayer,           // the congregation is praying (Friday: the khutbah and the Jumu'ah prayer)
};

// The board at one moment.
struct BoardState {
  QString prayer;  // "fajr", "dhuhr", "asr", "maghrib" or "isha"
  BoardPhase phase = BoardPhase::beforeAdhan;
  QDateTime target;                        // when the current phase ends
  std::chrono::milliseconds remaining{0};  // target minus the moment asked about
  bool jumuah = false;                     // Friday's dhuhr

  friend bool operator==(const BoardState&, const BoardState&) = default;
};

// "BoardState(fajr, iqamahCountdown, 2025-03-14T05:12:00, 900000 ms)", for diagnostics.
QString describe(BoardPhase phase);
QString describe(const BoardState& state);

// fajr 15, dhuhr 10, asr 10, maghrib 7, isha 10.
const IqamahMinutesMap& defaultIqamahMinutes();

// The minutes the board and the settings screen use: the defaults overwritten, prayer by prayer, by
// the user's entries. Entries for other keys are ignored; values are clamped to 0..60.
IqamahMinutesMap effectiveIqamahMinutes(const IqamahMinutesMap& user);

// The board at `now`. `iqamah` is as a rule the effective map; a prayer missing from it uses its
// default and values outside 0..60 are clamped. Of `today` only the five prayers are read, of
// `tomorrow` only fajr (for after isha's window).
//
// Each prayer in turn: before its adhan the board counts down to it; then it counts down to the
// iqamah (adhan + iqamah minutes) and shows the prayer for 10 minutes after it. Friday's dhuhr has
// no iqamah countdown: the prayer phase runs 45 minutes from the adhan. After isha's window the
// board counts down to tomorrow's fajr. All comparisons are strict: exactly at a boundary the
// later phase applies.
BoardState boardStateAt(const QDateTime& now, const IqamahMinutesMap& iqamah, const PrayerTimes& today,
                        const PrayerTimes& tomorrow);

// 00:00 of the calendar day after `moment`, in the moment's own time zone; where the clocks jump
// over midnight, that day's first moment.
QDateTime boardTomorrow(const QDateTime& moment);

// "masjid-qr-<milliseconds since the epoch>.<extension in lower case>"; none for an extension that
// holds a path separator or "..", which would put the file outside its folder.
std::optional<QString> masjidQrFileName(const QString& extension, const QDateTime& moment);
