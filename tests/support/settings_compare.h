#pragma once

#include "app/core/settings/settings_state.h"

#include <QStringList>

// The names of the fields in which two settings states differ (states have no value equality).
inline QStringList settingsDifferences(const SettingsState& a, const SettingsState& b) {
  QStringList out;
#define TAVREL_CMP(field) \
  if (!(a.field == b.field)) out << QStringLiteral(#field);
  TAVREL_CMP(locale)
  TAVREL_CMP(themeMode)
  TAVREL_CMP(calcMethod)
  TAVREL_CMP(asrMethod)
  TAVREL_CMP(imsakOffsetMinutes)
  TAVREL_CMP(uiTextScale)
  TAVREL_CMP(arabicTextPx)
  TAVREL_CMP(arabicFont)
  TAVREL_CMP(lineSpacing)
  TAVREL_CMP(boldBody)
  TAVREL_CMP(reduceMotion)
  TAVREL_CMP(highContrast)
  TAVREL_CMP(audioPlaybackRate)
  TAVREL_CMP(onboarded)
  TAVREL_CMP(locationLat)
  TAVREL_CMP(locationLng)
  TAVREL_CMP(locationLabel)
  TAVREL_CMP(locCountry)
  TAVREL_CMP(homeLat)
  TAVREL_CMP(homeLng)
  TAVREL_CMP(homeLabel)
  TAVREL_CMP(homeCountry)
  TAVREL_CMP(mosqueMode)
  TAVREL_CMP(showNewsOnHome)
  TAVREL_CMP(quranTajweedEnabled)
  TAVREL_CMP(quranMushafView)
  TAVREL_CMP(quranPaperMode)
  TAVREL_CMP(quranGoalEnabled)
  TAVREL_CMP(quranGoalKind)
  TAVREL_CMP(quranGoalTarget)
  TAVREL_CMP(quranStreakEnabled)
  TAVREL_CMP(quranStreakAllowFreezeDay)
  TAVREL_CMP(dhikrAutoAdvance)
  TAVREL_CMP(dhikrVibrate)
  TAVREL_CMP(quranReciteAlongEnabled)
  TAVREL_CMP(quranAutoScrollAyahsPerMin)
  TAVREL_CMP(quranAutoScrollVisible)
  TAVREL_CMP(quranAudioLoopReps)
  TAVREL_CMP(quranAudioLoopGapSec)
  TAVREL_CMP(menuBarShows)
  TAVREL_CMP(adhanCard)
  TAVREL_CMP(pauseMediaAtAdhan)
  TAVREL_CMP(resumeMediaAfter)
  TAVREL_CMP(globalShortcut)
  TAVREL_CMP(adhanMutedOn)
  TAVREL_CMP(masjidName)
  TAVREL_CMP(iqamahMinutes)
  TAVREL_CMP(masjidRunningText)
  TAVREL_CMP(masjidQrPath)
  TAVREL_CMP(masjidDark)
  TAVREL_CMP(prayerNotifPrefs)
#undef TAVREL_CMP
  return out;
}

// A state in which every field differs from the default (onboarded included).
inline SettingsState settingsAllChanged() {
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
  s.onboarded = false;
  return s;
}
