#pragma once

#include "app/core/time/day_tick.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

class PrefsStore;

// The rounds of tawaf or the laps of sa'i done, kept for six hours after the last change under
// "umrah.counter.v1": one record for both modes, {"mode", "count" (0..7), "updatedAt" (ms since
// the epoch)}. A record that does not read opens the counter at 0 and stays until the next save; a
// record older than six hours or dated in the future is removed.
enum class UmrahMode { tawaf, say };

QString umrahModeName(UmrahMode mode);

struct UmrahRecord {
  QString mode;
  qint64 count = 0;
  qint64 updatedAt = 0;
  // True when "updatedAt" lies beyond the 64-bit range (a date far in the future).
  bool updatedBeyondRange = false;
};

// The stored text as a record: an object whose "count" and "updatedAt" are JSON integers (not
// "3", not 3.5); none otherwise.
std::optional<UmrahRecord> decodeUmrahRecord(const QString& text);

class UmrahCounterStore {
 public:
  static constexpr qint64 kKeptMs = 6LL * 60 * 60 * 1000;
  static constexpr int kRounds = 7;

  UmrahCounterStore(std::shared_ptr<PrefsStore> prefs, ClockFn now);

  // The count for `mode`: 0 when nothing usable is stored or the record belongs to the other
  // mode; a record out of date is removed on the way.
  int load(UmrahMode mode) const;
  // Stores the count with the current time; answers whether the file was written.
  QFuture<bool> save(UmrahMode mode, int count) const;
  QFuture<bool> clear() const;

 private:
  std::shared_ptr<PrefsStore> _prefs;
  ClockFn _now;
};
