#include "app/features/quran_audio/presentation/mini_player_rules.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace mini_player {

QString mmss(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return QStringLiteral("0:00");
  // Above any recitation's length the count would overflow; such a value is a fault upstream.
  const double whole = std::min(std::ceil(seconds), 1e9);
  const auto total = static_cast<qint64>(whole);
  return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

QString mmss(std::chrono::milliseconds duration) { return mmss(double(duration.count()) / 1000.0); }

double progress(double positionMs, double durationMs) {
  if (!std::isfinite(durationMs) || durationMs <= 0 || !std::isfinite(positionMs)) return 0;
  return std::clamp(positionMs / durationMs, 0.0, 1.0);
}

QString detailText(const QuranPlayback& p) {
  QStringList parts;
  if (p.surah && p.ayah) parts << QStringLiteral("%1:%2").arg(*p.surah).arg(*p.ayah);
  if (p.queue.size() > 1) parts << QStringLiteral("%1 / %2").arg(p.index + 1).arg(p.queue.size());
  return parts.join(QStringLiteral(" · "));
}

bool wideLayout(double rowWidth) { return rowWidth >= kWideRowWidth; }

bool previousEnabled(const QuranPlayback& p) { return p.index >= 1; }

bool nextEnabled(const QuranPlayback& p) { return p.index + 1 < p.queue.size(); }

bool hasSecondLine(const QString& detail, bool wide, LoopMode loopMode) {
  return !detail.isEmpty() || (!wide && loopMode != LoopMode::off);
}

QString loopModeName(LoopMode mode) {
  switch (mode) {
    case LoopMode::one: return QStringLiteral("one");
    case LoopMode::all: return QStringLiteral("all");
    case LoopMode::off: break;
  }
  return QStringLiteral("off");
}

std::optional<LoopMode> loopModeFromName(const QString& name) {
  for (LoopMode m : {LoopMode::off, LoopMode::one, LoopMode::all}) {
    if (loopModeName(m) == name) return m;
  }
  return std::nullopt;
}

QString loopModeKey(LoopMode mode) {
  switch (mode) {
    case LoopMode::one: return QStringLiteral("loopModeOne");
    case LoopMode::all: return QStringLiteral("loopModeAll");
    case LoopMode::off: break;
  }
  return QStringLiteral("loopModeOff");
}

SleepLine sleepLine(const std::optional<SleepTimer>& sleep) {
  if (!sleep) return {};
  if (sleep->endOfSurah) return {QStringLiteral("sleepTimerStopsAfterSurah"), {}};
  return {QStringLiteral("sleepTimerStopsIn"), mmss(sleep->remaining.value_or(std::chrono::milliseconds(0)))};
}

QString checkedSleepRow(const std::optional<SleepTimer>& sleep) {
  if (!sleep) return QStringLiteral("sleep-off");
  return sleep->endOfSurah ? QStringLiteral("sleep-surah") : QString();
}

QString queueRowKey(const QueueItem& item, int index) {
  return QStringLiteral("%1-%2-%3")
      .arg(item.surah)
      .arg(item.ayah ? QString::number(*item.ayah) : QStringLiteral("all"))
      .arg(index);
}

}  // namespace mini_player
