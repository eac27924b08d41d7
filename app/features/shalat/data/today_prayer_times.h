#pragma once

#include "app/core/settings/settings_state.h"
#include "app/features/prayer_times/data/prayer_times.h"

#include <QDateTime>

#include <optional>

// The prayer times of the day of `now` at the saved place with the user's method and Asr rule;
// none unless both coordinates are saved.
std::optional<PrayerTimes> todayPrayerTimes(const SettingsState& settings, const QDateTime& now);
