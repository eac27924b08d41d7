#include "app/shared_ui/prayer_status_colors.h"

#include "app/core/theme/prayer_log_colors.h"

QColor PrayerStatusColors::text(const QString& status, bool dark) const {
  return PrayerLogColors::of(dark).text(prayerStatusFromName(status));
}
