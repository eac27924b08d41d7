#pragma once

#include "app/core/settings/settings_enums.h"

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>

// The notification setting of one prayer: its sound and the minutes added to the prayer time
// (negative: before).
struct PrayerNotifPref {
  AdhanSound sound = AdhanSound::adzan;
  qint64 offset = 0;

  bool operator==(const PrayerNotifPref&) const = default;

  PrayerNotifPref copyWith(AdhanSound newSound) const { return {newSound, offset}; }

  // {"sound": "<value name>", "offset": <integer>}
  nlohmann::ordered_json toJson() const;
  // "sound": the first sound of that name, else adzan (missing or not text included); "offset": a
  // number truncated towards zero, 0 when missing or null. Throws std::invalid_argument when
  // "offset" is anything else, or when the value is not an object.
  static PrayerNotifPref fromJson(const nlohmann::ordered_json& json);
};

size_t qHash(const PrayerNotifPref& pref, size_t seed = 0) noexcept;

using PrayerNotifPrefs = QMap<QString, PrayerNotifPref>;  // keyed by prayer name ("fajr" ... "isha")
using IqamahMinutes = QMap<QString, qint64>;              // keyed by prayer name

// The argument of SettingsState::copyWith for a field that may be null: left out it keeps the
// field, nullptr (or an empty std::optional) clears it, a value sets it.
template <typename T>
class Clearable {
 public:
  Clearable() = default;
  Clearable(std::nullptr_t) : _mode(Mode::clear) {}
  Clearable(std::nullopt_t) : _mode(Mode::clear) {}
  Clearable(const std::optional<T>& v) : _mode(v ? Mode::set : Mode::clear), _value(v) {}
  template <typename U>
  requires(std::convertible_to<U, T> && !std::same_as<std::remove_cvref_t<U>, std::nullptr_t> &&
           !std::same_as<std::remove_cvref_t<U>, std::optional<T>> &&
           !std::same_as<std::remove_cvref_t<U>, std::nullopt_t>) Clearable(U&& v)
      : _mode(Mode::set), _value(T(std::forward<U>(v))) {}

  std::optional<T> apply(const std::optional<T>& current) const { return _mode == Mode::keep ? current : _value; }

 private:
  enum class Mode { keep, clear, set };
  Mode _mode = Mode::keep;
  std::optional<T> _value;
};

// The changes of one SettingsState::copyWith, named like the fields (designated initializers):
//   s.copyWith({.themeMode = AppThemeMode::light, .locationLabel = nullptr})
// A field left out keeps its value. Fields that cannot be null also keep it for std::nullopt.
// There is no member for `onboarded`: a copy always keeps it.
struct SettingsChanges {
  std::optional<QString> locale;
  std::optional<AppThemeMode> themeMode;
  std::optional<CalcMethod> calcMethod;
  std::optional<AsrMethod> asrMethod;
  std::optional<qint64> imsakOffsetMinutes;
  std::optional<UiTextScale> uiTextScale;
  std::optional<double> arabicTextPx;
  std::optional<ArabicFont> arabicFont;
  std::optional<LineSpacing> lineSpacing;
  std::optional<bool> boldBody;
  std::optional<bool> reduceMotion;
  std::optional<bool> highContrast;
  std::optional<double> audioPlaybackRate;
  Clearable<double> locationLat;
  Clearable<double> locationLng;
  Clearable<QString> locationLabel;
  Clearable<QString> locCountry;
  Clearable<double> homeLat;
  Clearable<double> homeLng;
  Clearable<QString> homeLabel;
  Clearable<QString> homeCountry;
  std::optional<bool> mosqueMode;
  std::optional<bool> showNewsOnHome;
  std::optional<bool> quranTajweedEnabled;
  std::optional<bool> quranMushafView;
  std::optional<bool> quranPaperMode;
  std::optional<bool> quranGoalEnabled;
  std::optional<QuranGoalKind> quranGoalKind;
  std::optional<qint64> quranGoalTarget;
  std::optional<bool> quranStreakEnabled;
  std::optional<bool> quranStreakAllowFreezeDay;
  std::optional<bool> dhikrAutoAdvance;
  std::optional<bool> dhikrVibrate;
  std::optional<bool> quranReciteAlongEnabled;
  std::optional<qint64> quranAutoScrollAyahsPerMin;
  std::optional<bool> quranAutoScrollVisible;
  std::optional<qint64> quranAudioLoopReps;
  std::optional<qint64> quranAudioLoopGapSec;
  std::optional<MenuBarShows> menuBarShows;
  std::optional<AdhanCardStyle> adhanCard;
  std::optional<bool> pauseMediaAtAdhan;
  std::optional<bool> resumeMediaAfter;
  std::optional<bool> globalShortcut;
  Clearable<QString> adhanMutedOn;
  Clearable<QString> masjidName;
  std::optional<IqamahMinutes> iqamahMinutes;
  Clearable<QString> masjidRunningText;
  Clearable<QString> masjidQrPath;
  std::optional<bool> masjidDark;
  std::optional<PrayerNotifPrefs> prayerNotifPrefs;
};

// Every user setting of the application, in one immutable record. A state is shared as
// SettingsStatePtr (a pointer to const) and changed only by building a modified copy with
// copyWith inside SettingsController::mutate. States have no value equality: two states are the
// same only when they are the same object. The two maps are values (implicitly shared): whoever
// changes an entry builds a new map and passes it to copyWith.
struct SettingsState {
  QString locale = QStringLiteral("system");  // "system" or a language code
  AppThemeMode themeMode = AppThemeMode::dark;
  CalcMethod calcMethod = CalcMethod::muslimWorldLeague;
  AsrMethod asrMethod = AsrMethod::standard;
  qint64 imsakOffsetMinutes = -1;  // -1 automatic, 0 off, otherwise minutes before Fajr
  UiTextScale uiTextScale = UiTextScale::normal;
  double arabicTextPx = 28.0;
  ArabicFont arabicFont = ArabicFont::uthmani;
  LineSpacing lineSpacing = LineSpacing::comfortable;
  bool boldBody = false;
  bool reduceMotion = false;
  bool highContrast = false;
  double audioPlaybackRate = 1.0;
  bool onboarded = true;  // mirrored to the preferences; an absent key reads as false
  std::optional<double> locationLat;
  std::optional<double> locationLng;
  std::optional<QString> locationLabel;
  std::optional<QString> locCountry;
  std::optional<double> homeLat;
  std::optional<double> homeLng;
  std::optional<QString> homeLabel;
  std::optional<QString> homeCountry;
  bool mosqueMode = false;
  bool showNewsOnHome = true;
  bool quranTajweedEnabled = true;
  bool quranMushafView = false;
  bool quranPaperMode = true;
  bool quranGoalEnabled = false;
  QuranGoalKind quranGoalKind = QuranGoalKind::juzPerDay;
  qint64 quranGoalTarget = 1;
  bool quranStreakEnabled = false;
  bool quranStreakAllowFreezeDay = false;
  bool dhikrAutoAdvance = false;
  bool dhikrVibrate = true;
  bool quranReciteAlongEnabled = true;
  qint64 quranAutoScrollAyahsPerMin = 40;
  bool quranAutoScrollVisible = false;
  qint64 quranAudioLoopReps = 10;
  qint64 quranAudioLoopGapSec = 1;
  MenuBarShows menuBarShows = MenuBarShows::time;
  AdhanCardStyle adhanCard = AdhanCardStyle::window;
  bool pauseMediaAtAdhan = false;
  bool resumeMediaAfter = true;
  bool globalShortcut = true;
  std::optional<QString> adhanMutedOn;  // "yyyy-MM-dd" of the one muted day
  std::optional<QString> masjidName;
  IqamahMinutes iqamahMinutes;
  std::optional<QString> masjidRunningText;
  std::optional<QString> masjidQrPath;
  bool masjidDark = true;
  PrayerNotifPrefs prayerNotifPrefs;

  static constexpr int fieldCount = 51;

  bool operator==(const SettingsState&) const = delete;

  SettingsState copyWith(const SettingsChanges& changes) const;

  // The prayer's entry of prayerNotifPrefs, or (adzan, 0) when it has none.
  PrayerNotifPref prefFor(const QString& prayer) const;

  // A copy whose current place and home place are both the given place; a null country or label
  // clears that field in both.
  SettingsState withDetectedLocation(const std::optional<QString>& country, const std::optional<QString>& label,
                                     double lat, double lng) const;
};

using SettingsStatePtr = std::shared_ptr<const SettingsState>;

// The constant default state: what readers use while the settings load or when they failed.
const SettingsStatePtr& defaultSettingsState();
