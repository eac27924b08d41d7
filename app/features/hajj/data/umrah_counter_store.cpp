/*
 * Keeps the umrah counter as one JSON record in the preferences: the mode, the count and the time
 * it was saved. Both modes share that record, so saving one replaces the other's count. `load`
 * gives 0 for whatever it can't use.
 */
#include "app/features/hajj/data/umrah_counter_store.h"

#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_keys.h"
#include "app/core/storage/stored_value.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <limits>

namespace {

StoredValue<QString> storedRecord(PrefsStore& prefs) { return {prefs, stored::umrahCounter}; }

}  // namespace

// These names are stored and compared by `load`, so renaming one makes saved counts read as 0.
QString umrahModeName(UmrahMode mode) {
  return mode == UmrahMode::say ? QStringLiteral("say") : QStringLiteral("tawaf");
}

std::optional<UmrahRecord> decodeUmrahRecord(const QString& text) {
  // Text that doesn't parse gives a discarded value, which is no object, so it leaves at the next
  // line without an exception.
  const nlohmann::json doc = nlohmann::json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  const auto count = doc.find("count");
  const auto updatedAt = doc.find("updatedAt");
  if (count == doc.end() || updatedAt == doc.end() || !count->is_number_integer() || !updatedAt->is_number_integer()) {
    return std::nullopt;
  }
  UmrahRecord record;
  // The parser keeps non-negative integers as unsigned, so they are compared with this limit
  // before they become signed.
  constexpr auto kMax = std::uint64_t(std::numeric_limits<qint64>::max());
  // A count beyond the 64-bit range is out of 0..7 like any other.
  record.count = count->is_number_unsigned() && count->get<std::uint64_t>() > kMax ? -1 : count->get<qint64>();
  if (updatedAt->is_number_unsigned() && updatedAt->get<std::uint64_t>() > kMax) {
    record.updatedBeyondRange = true;
  } else {
    record.updatedAt = updatedAt->get<qint64>();
  }
  const auto mode = doc.find("mode");
  if (mode != doc.end() && mode->is_string()) record.mode = QString::fromStdString(mode->get<std::string>());
  return record;
}

UmrahCounterStore::UmrahCounterStore(std::shared_ptr<PrefsStore> prefs, ClockFn now)
    : _prefs(std::move(prefs)), _now(std::move(now)) {}

int UmrahCounterStore::load(UmrahMode mode) const {
  const std::optional<QString> text = storedRecord(*_prefs).read();
  if (!text) return 0;
  const std::optional<UmrahRecord> record = decodeUmrahRecord(*text);
  // Checked on the 64-bit value, before the cast to `int` below.
  if (!record || record->count < 0 || record->count > kRounds) return 0;
  // The age in checked arithmetic: a date near either end of the range cannot overflow it.
  qint64 age = 0;
  const bool overflow =
      record->updatedBeyondRange || __builtin_sub_overflow(_now().toMSecsSinceEpoch(), record->updatedAt, &age);
  // A negative age means the record is dated after the present clock. An age of exactly `kKeptMs`
  // is still kept.
  if (overflow || age < 0 || age > kKeptMs) {
    storedRecord(*_prefs).clear();
    return 0;
  }
  // A record of the other mode stays stored: after saving 4 for `say`, loading `tawaf` gives 0 and
  // loading `say` still gives 4.
  return record->mode == umrahModeName(mode) ? int(record->count) : 0;
}

QFuture<bool> UmrahCounterStore::save(UmrahMode mode, int count) const {
  nlohmann::ordered_json record;
  record["mode"] = umrahModeName(mode).toStdString();
  record["count"] = count;
  // Each save starts the keeping time anew.
  record["updatedAt"] = _now().toMSecsSinceEpoch();
  return QtFuture::makeReadyFuture(storedRecord(*_prefs).set(QString::fromStdString(record.dump())));
}

QFuture<bool> UmrahCounterStore::clear() const { return QtFuture::makeReadyFuture(storedRecord(*_prefs).clear()); }
