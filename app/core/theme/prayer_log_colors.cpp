#include "app/core/theme/prayer_log_colors.h"

#include "app/core/theme/app_theme.h"

using AppTheme::withAlpha;

const PrayerLogColors& PrayerLogColors::dark() {
  static const PrayerLogColors colors{QColor(0x5E, 0xEA, 0xD4), QColor(0xD6, 0xB1, 0x7A), QColor(0xD6, 0xB1, 0x7A),
                                      QColor(0x6C, 0x67, 0x61), QColor(0x0C, 0x0A, 0x09), QColor(0xA8, 0xA2, 0x9E)};
  return colors;
}

const PrayerLogColors& PrayerLogColors::light() {
  static const PrayerLogColors colors{QColor(0x0F, 0x76, 0x6E), QColor(0xB5, 0x8D, 0x4C), QColor(0x7C, 0x5F, 0x27),
                                      QColor(0x8E, 0x86, 0x81), QColor(0xFF, 0xFF, 0xFF), QColor(0x66, 0x60, 0x5B)};
  return colors;
}

QColor PrayerLogColors::text(PrayerStatus status) const {
  switch (status) {
    case PrayerStatus::inJamaah: return jamaahText;
    case PrayerStatus::onTime:
    case PrayerStatus::prayed: return accent;
    case PrayerStatus::missed:
    case PrayerStatus::notLogged: break;
  }
  return muted;
}

QColor PrayerLogColors::pillFill(PrayerStatus status, bool hovered) const {
  const bool dark = this == &PrayerLogColors::dark();
  return withAlpha(text(status), dark ? (hovered ? 0.20f : 0.12f) : (hovered ? 0.10f : 0.06f));
}

QColor PrayerLogColors::pillOutline(PrayerStatus status) const { return withAlpha(text(status), 0.45f); }

QColor PrayerLogColors::chosenFill(PrayerStatus status) const {
  return withAlpha(text(status), this == &dark() ? 0.14f : 0.06f);
}
