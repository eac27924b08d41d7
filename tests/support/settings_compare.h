/*
 * Compares two settings states field by field and supplies a state filled with values unlike the
 * defaults. Both serve tests that send settings through some path and look at what arrives: the
 * filled state shows a field that was lost, and the comparison names it. The comparison follows
 * the program's own list of settings, while the filled state is written out by hand.
 */
#pragma once

#include "app/core/settings/settings_state.h"

#include <QStringList>

// The names of the fields in which two settings states differ (states have no operator==).
inline QStringList settingsDifferences(const SettingsState& a, const SettingsState& b) {
  QStringList out;
// TAVREL_SETTINGS applies this to each row of its list, so a setting added there is compared
// without a change here. Of the row, just the field name is used: it selects the member and, as
// text, becomes the reported name. An empty result means that no listed field differs.
#define TAVREL_SETTING_DIFFERENCE(field, type, init, key, form, stored, backup, place) \
  if (!(a.field == b.field)) out << QStringLiteral(#field);
  TAVREL_SETTINGS(TAVREL_SETTING_DIFFERENCE)
#undef TAVREL_SETTING_DIFFERENCE
  return out;
}

// A state in which every field differs from the default (onboarded included).
inline SettingsState settingsAllChanged() {
  // Designated initialisers must keep the order in which the members are declared, so a new
  // setting goes in at its own place. Leaving it out compiles, but then the field keeps its
  // default.
  SettingsState s = SettingsState{}.copyWith({
      .locale = QStringLiteral("ar"),
      .themeMode = AppThemeMode::light,
      .calcMethod = CalcMethod::singapore,
      .asrMethod = AsrMethod::hanafi,
      .imsakOffsetMinutes = 12,
      .uiTextScale = UiTextScale::huge,
      .arabicTextPx = 31.5,
      .arabicFont = ArabicFont::amiri,
      .lineSpacing = LineSpacing::roomy,
      .boldBody = true,
      .reduceMotion = true,
      .highContrast = true,
      .audioPlaybackRate = 1.25,
      .locationLat = -6.2,
      .locationLng = 106.8,
      .locationLabel = QStringLiteral("Jakarta"),
      .locCountry = QStringLiteral("ID"),
      .homeLat = 21.42,
      .homeLng = 39.83,
      .homeLabel = QStringLiteral("مكة"),
      .homeCountry = QStringLiteral("SA"),
      .mosqueMode = true,
      .showNewsOnHome = false,
      .quranTajweedEnabled = false,
      .quranMushafView = true,
      .quranPaperMode = false,
      .quranGoalEnabled = true,
      .quranGoalKind = QuranGoalKind::custom,
      .quranGoalTarget = 3,
      .quranStreakEnabled = true,
      .quranStreakAllowFreezeDay = true,
      .dhikrAutoAdvance = true,
      .dhikrVibrate = false,
      .quranReciteAlongEnabled = false,
      .quranAutoScrollAyahsPerMin = 55,
      .quranAutoScrollVisible = true,
      .quranAudioLoopReps = 3,
      .quranAudioLoopGapSec = 0,
      .menuBarShows = MenuBarShows::iconOnly,
      .adhanCard = AdhanCardStyle::fullScreen,
      .pauseMediaAtAdhan = true,
      .resumeMediaAfter = false,
      .globalShortcut = false,
      .adhanMutedOn = QStringLiteral("2026-12-14"),
      .masjidName = QStringLiteral("Masjid Al-Ikhlas"),
      .iqamahMinutes = IqamahMinutes{{"fajr", 20}, {"isha", 10}},
      .masjidRunningText = QStringLiteral("Harap tenang"),
      .masjidQrPath = QStringLiteral("/tmp/qr.png"),
      .masjidDark = false,
      .prayerNotifPrefs = PrayerNotifPrefs{{"fajr", {AdhanSound::silent, -10}}, {"isha", {AdhanSound::off, 0}}},
  });
  // Set on the finished state, apart from the copyWith() list.
  s.onboarded = false;
  return s;
}
