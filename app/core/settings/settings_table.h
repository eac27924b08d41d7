#pragma once

// Every user setting, described once. Each row gives:
//   field    the member of SettingsState, of SettingsChanges and the property of AppSettings (QML)
//   type     its C++ type (for a nullable setting the type inside the std::optional)
//   init     its default: the value of the constant default state and of an absent key
//   key      its preference key
//   form     plain     never null; copyWith takes a std::optional (left out or null keeps it)
//            nullable  std::optional<type>, null by default; copyWith takes a Clearable (nullptr
//                      clears); a null removes the key
//            mirrored  restored from and written to the preferences, but copyWith always keeps it
//                      and QML only reads it; an absent key reads as false, not as the default
//   stored   the value in the preferences and in a backup: flag, integer, real, text (enums by
//            value name), json (a map as the JSON text of an object; an empty map removes the key)
//   backup   backup: carried by a backup; local: means nothing on another installation
//   place    the position of the key when the whole state is written (the key order of the file)
// From these rows come the record and its copy, the comparison, the read and write of the
// repository, the key and backup lists, the QML properties and the test comparison. A new setting is
// one row here (its place: the next number). Rows are in the record's field order; comments inside
// the table must be /* */ comments (a // comment would swallow the next row).
#define TAVREL_SETTINGS(X)                                                                                  \
  X(locale, QString, QStringLiteral("system"), "s.locale", plain, text, backup, 1) /* "system" or a code */ \
  X(themeMode, AppThemeMode, AppThemeMode::dark, "s.theme", plain, text, backup, 2)                         \
  X(calcMethod, CalcMethod, CalcMethod::muslimWorldLeague, "s.calc", plain, text, backup, 3)                \
  X(asrMethod, AsrMethod, AsrMethod::standard, "s.asr", plain, text, backup, 4)                             \
  X(imsakOffsetMinutes, qint64, -1, "s.imsakOffset", plain, integer, backup, 5) /* -1 automatic, 0 off */   \
  X(uiTextScale, UiTextScale, UiTextScale::normal, "s.uiScale", plain, text, backup, 6)                     \
  X(arabicTextPx, double, 28.0, "s.arPx", plain, real, backup, 7)                                           \
  X(arabicFont, ArabicFont, ArabicFont::uthmani, "s.arFont", plain, text, backup, 8)                        \
  X(lineSpacing, LineSpacing, LineSpacing::comfortable, "s.spacing", plain, text, backup, 9)                \
  X(boldBody, bool, false, "s.bold", plain, flag, backup, 10)                                               \
  X(reduceMotion, bool, false, "s.reduceMotion", plain, flag, backup, 11)                                   \
  X(highContrast, bool, false, "s.highContrast", plain, flag, backup, 12)                                   \
  X(audioPlaybackRate, double, 1.0, "s.audioRate", plain, real, backup, 13)                                 \
  X(onboarded, bool, true, "s.onboarded", mirrored, flag, backup, 14)                                       \
  X(locationLat, double, std::nullopt, "s.lat", nullable, real, backup, 15)                                 \
  X(locationLng, double, std::nullopt, "s.lng", nullable, real, backup, 16)                                 \
  X(locationLabel, QString, std::nullopt, "s.locLabel", nullable, text, backup, 17)                         \
  X(locCountry, QString, std::nullopt, "s.locCountry", nullable, text, backup, 18)                          \
  X(homeLat, double, std::nullopt, "s.homeLat", nullable, real, backup, 19)                                 \
  X(homeLng, double, std::nullopt, "s.homeLng", nullable, real, backup, 20)                                 \
  X(homeLabel, QString, std::nullopt, "s.homeLabel", nullable, text, backup, 21)                            \
  X(homeCountry, QString, std::nullopt, "s.homeCountry", nullable, text, backup, 22)                        \
  X(mosqueMode, bool, false, "s.mosqueMode", plain, flag, backup, 23)                                       \
  X(showNewsOnHome, bool, true, "s.showNewsOnHome", plain, flag, backup, 24)                                \
  X(quranTajweedEnabled, bool, true, "s.quranTajweed", plain, flag, backup, 26)                             \
  X(quranMushafView, bool, false, "s.quranMushaf", plain, flag, backup, 27)                                 \
  X(quranPaperMode, bool, true, "s.quranPaper", plain, flag, backup, 28)                                    \
  X(quranGoalEnabled, bool, false, "s.quranGoalEnabled", plain, flag, backup, 29)                           \
  X(quranGoalKind, QuranGoalKind, QuranGoalKind::juzPerDay, "s.quranGoalKind", plain, text, backup, 30)     \
  X(quranGoalTarget, qint64, 1, "s.quranGoalTarget", plain, integer, backup, 31)                            \
  X(quranStreakEnabled, bool, false, "s.quranStreakEnabled", plain, flag, backup, 32)                       \
  X(quranStreakAllowFreezeDay, bool, false, "s.quranStreakFreezeDay", plain, flag, backup, 33)              \
  X(dhikrAutoAdvance, bool, false, "s.dhikrAutoAdvance", plain, flag, backup, 34)                           \
  X(dhikrVibrate, bool, true, "s.dhikrVibrate", plain, flag, backup, 35)                                    \
  X(quranReciteAlongEnabled, bool, true, "s.quranReciteAlong", plain, flag, backup, 36)                     \
  X(quranAutoScrollAyahsPerMin, qint64, 40, "s.quranAutoScrollSpeed", plain, integer, backup, 37)           \
  X(quranAutoScrollVisible, bool, false, "s.quranAutoScrollVisible", plain, flag, backup, 38)               \
  X(quranAudioLoopReps, qint64, 10, "s.quranLoopReps", plain, integer, backup, 39)                          \
  X(quranAudioLoopGapSec, qint64, 1, "s.quranLoopGap", plain, integer, backup, 40)                          \
  X(menuBarShows, MenuBarShows, MenuBarShows::time, "s.d.menuBar", plain, text, backup, 41)                 \
  X(adhanCard, AdhanCardStyle, AdhanCardStyle::window, "s.d.adhanCard", plain, text, backup, 42)            \
  X(pauseMediaAtAdhan, bool, false, "s.d.pauseMedia", plain, flag, backup, 43)                              \
  X(resumeMediaAfter, bool, true, "s.d.resumeMedia", plain, flag, backup, 44)                               \
  X(globalShortcut, bool, true, "s.d.hotkey", plain, flag, backup, 45)                                      \
  X(adhanMutedOn, QString, std::nullopt, "s.d.mutedOn", nullable, text, local, 46) /* "yyyy-MM-dd" */       \
  X(masjidName, QString, std::nullopt, "s.m.name", nullable, text, backup, 47)                              \
  X(iqamahMinutes, IqamahMinutes, {}, "s.m.iqamah", plain, json, backup, 48)                                \
  X(masjidRunningText, QString, std::nullopt, "s.m.text", nullable, text, backup, 49)                       \
  X(masjidQrPath, QString, std::nullopt, "s.m.qr", nullable, text, local, 50) /* a local file path */       \
  X(masjidDark, bool, true, "s.m.dark", plain, flag, backup, 51)                                            \
  X(prayerNotifPrefs, PrayerNotifPrefs, {}, "s.prayerNotifPrefs.v1", plain, json, backup, 25)

// Helpers for expanding the table by form: TAVREL_SETTING_BY_FORM(PREFIX, form)(args) expands
// PREFIX_plain(args), PREFIX_nullable(args) or PREFIX_mirrored(args).
#define TAVREL_SETTING_BY_FORM(prefix, form) prefix##_##form

// The number of rows.
#define TAVREL_SETTING_COUNT_ONE(field, type, init, key, form, stored, backup, place) +1
// The furthest Imsak may stand before Fajr, in minutes; a stored offset beyond it (from a backup or
// a hand-edited file) is read as this.
inline constexpr long long kMaxImsakOffsetMinutes = 24 * 60;

#define TAVREL_SETTINGS_COUNT (0 TAVREL_SETTINGS(TAVREL_SETTING_COUNT_ONE))
