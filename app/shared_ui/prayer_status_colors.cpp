/*
 * Answers QML colour queries by status name. Each method picks the dark or light palette, parses
 * the name into a status and asks the palette for that shade; the class itself keeps no state
 * between calls.
 */
#include "app/shared_ui/prayer_status_colors.h"

#include "app/core/theme/prayer_log_colors.h"

QColor PrayerStatusColors::text(const QString& status, bool dark) const {
  return PrayerLogColors::of(dark).text(prayerStatusFromName(status));
}

QColor PrayerStatusColors::pillFill(const QString& status, bool dark, bool hovered) const {
  return PrayerLogColors::of(dark).pillFill(prayerStatusFromName(status), hovered);
}

QColor PrayerStatusColors::pillOutline(const QString& status, bool dark) const {
  return PrayerLogColors::of(dark).pillOutline(prayerStatusFromName(status));
}

QColor PrayerStatusColors::chosenFill(const QString& status, bool dark) const {
  return PrayerLogColors::of(dark).chosenFill(prayerStatusFromName(status));
}
