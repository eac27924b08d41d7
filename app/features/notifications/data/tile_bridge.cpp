/*
 * Translates between the texts of the tile's store and the program's prayer types. pendingToggles
 * turns the queue text into ordered taps newer than the last applied number, which
 * appliedToggleSeq reads. patchSnapshotDots works the other way, writing statuses into the
 * snapshot and moving it on to a new day. These functions take all their input as arguments and
 * return new values, without touching a store.
 */
#include "app/features/notifications/data/tile_bridge.h"

#include "app/core/util/json_depth.h"
#include "app/domain/shalat/prayer_log_repo.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace {
// Capitalises the first letter for the key: "fajr" gives "prayerStatusFajr".
QString statusKey(const QString& prayer) {
  return QStringLiteral("prayerStatus") + prayer.left(1).toUpper() + prayer.mid(1);
}
}  // namespace

QString widgetStatusText(PrayerStatus status) {
  switch (status) {
    case PrayerStatus::prayed: return QStringLiteral("prayed");
    case PrayerStatus::onTime: return QStringLiteral("on_time");
    case PrayerStatus::inJamaah: return QStringLiteral("in_jamaah");
    case PrayerStatus::missed: return QStringLiteral("missed");
    case PrayerStatus::notLogged: break;
  }
  return QStringLiteral("not_logged");
}

// Searches through widgetStatusText, so both directions share one set of spellings. "not_logged"
// needs no entry in the list because the final return covers it.
PrayerStatus widgetStatusFrom(const QString& text) {
  for (PrayerStatus s : {PrayerStatus::prayed, PrayerStatus::onTime, PrayerStatus::inJamaah, PrayerStatus::missed}) {
    if (text == widgetStatusText(s)) return s;
  }
  return PrayerStatus::notLogged;
}

qint64 appliedToggleSeq(const std::optional<QString>& text) {
  if (!text) return 0;
  bool ok = false;
  const qint64 value = text->trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

// Unusable entries are skipped one by one and do not spoil the rest. With lastApplied 5, a queue
// numbered 7, 5, 6 gives 6 and then 7.
QList<ToggleTap> pendingToggles(const QString& queueText, qint64 lastApplied) {
  const QByteArray bytes = queueText.toUtf8();
  // Nesting is measured on the raw bytes before the parser sees them; text nested too deeply
  // counts as an empty queue.
  if (!jsonNestingWithin(std::string_view(bytes.constData(), size_t(bytes.size())))) return {};
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (!document.isArray()) return {};
  QList<ToggleTap> taps;
  for (const QJsonValue& value : document.array()) {
    const QJsonObject entry = value.toObject();
    const QJsonValue seq = entry.value(QStringLiteral("seq"));
    // A sequence number is a whole number within the 53 bits a JSON number holds exactly.
    if (!seq.isDouble() || seq.toDouble() != std::floor(seq.toDouble()) || std::abs(seq.toDouble()) > 9.0e15) {
      continue;
    }
    const auto number = static_cast<qint64>(seq.toDouble());
    const QString prayer = entry.value(QStringLiteral("prayer")).toString();
    const QDate day = QDate::fromString(entry.value(QStringLiteral("day")).toString(), Qt::ISODate);
    if (number <= lastApplied || !day.isValid() || !PrayerDayMap::prayerNames().contains(prayer)) continue;
    taps.append(ToggleTap{number, prayer, day, widgetStatusFrom(entry.value(QStringLiteral("status")).toString())});
  }
  // Taps with equal numbers keep their order in the queue.
  std::stable_sort(taps.begin(), taps.end(), [](const ToggleTap& a, const ToggleTap& b) { return a.seq < b.seq; });
  return taps;
}

// The dots are refreshed on each call; the rest depends on the day the snapshot is marked with.
// Marked Monday and patched on Tuesday, it takes the "tomorrow" values; patched on Wednesday,
// those values are out of date and the Hijri texts are cleared.
QJsonObject patchSnapshotDots(QJsonObject snapshot, const PrayerDayMap& statuses, const QDateTime& now) {
  for (const QString& prayer : PrayerDayMap::prayerNames()) {
    snapshot.insert(statusKey(prayer), widgetStatusText(statuses.status(prayer)));
  }
  const QDate today = now.date();
  const QString todayKey = prayer_log_detail::dateKey(today);
  const QJsonValue snapshotDay = snapshot.value(QStringLiteral("snapshotDay"));
  if (snapshotDay.toString() == todayKey) return snapshot;
  const QJsonValue tomorrow = snapshot.value(QStringLiteral("tomorrow"));
  if (snapshotDay.toString() == prayer_log_detail::dateKey(today.addDays(-1)) && tomorrow.isObject()) {
    const QJsonObject next = tomorrow.toObject();
    for (auto it = next.begin(); it != next.end(); ++it) snapshot.insert(it.key(), it.value());
  } else {
    snapshot.insert(QStringLiteral("hijriDate"), QJsonValue::Null);
    snapshot.insert(QStringLiteral("hijriGregorian"), QJsonValue::Null);
  }
  // Emptied once used or outdated, so that the same values cannot be taken for a later day.
  snapshot.insert(QStringLiteral("tomorrow"), QJsonValue::Null);
  snapshot.insert(QStringLiteral("snapshotDay"), todayKey);
  return snapshot;
}

void TavrelWidgetPublisher::configure() {}

QFuture<void> widgetBackgroundCallback(const std::optional<QUrl>&) { return QtFuture::makeReadyFuture(); }

QFuture<void> applyQueuedToggles() { return QtFuture::makeReadyFuture(); }
