#pragma once

#include <array>
#include <optional>
#include <string>

// The prayers, as keys of the minute adjustments.
enum class Prayer { fajr, sunrise, dhuhr, asr, maghrib, isha };

// The Asr rule: Asr falls when an object's shadow equals shadowLength times its length plus its
// shadow at noon.
enum class Madhab { shafi, hanafi };
int shadowLength(Madhab madhab);

// How Fajr and Isha are bounded where the twilight angles are not reached.
enum class HighLatitudeRule { middleOfTheNight, seventhOfTheNight, twilightAngle };

enum class Rounding { nearest, up, none };

// Tag of the method that built a set of parameters.
enum class CalculationMethod { muslimWorldLeague, northAmerica, egyptian, ummAlQura, karachi, tehran, singapore };

// Minutes per prayer. A prayer may be absent from the map; an absent prayer counts as 0.
class PrayerAdjustments {
 public:
  // The map holding all six prayers at 0.
  static PrayerAdjustments allZero();
  // The map holding only the given entry.
  static PrayerAdjustments only(Prayer prayer, int minutes);

  int operator[](Prayer prayer) const { return entries_[index(prayer)].value_or(0); }
  bool contains(Prayer prayer) const { return entries_[index(prayer)].has_value(); }
  void set(Prayer prayer, int minutes) { entries_[index(prayer)] = minutes; }
  void remove(Prayer prayer) { entries_[index(prayer)].reset(); }
  int size() const;

  friend bool operator==(const PrayerAdjustments&, const PrayerAdjustments&) = default;

 private:
  static std::size_t index(Prayer prayer) { return static_cast<std::size_t>(prayer); }
  std::array<std::optional<int>, 6> entries_{};
};

// Fractions of the night that bound Fajr (before sunrise) and Isha (after sunset).
struct NightPortions {
  double fajr;
  double isha;
};

struct CalculationParameters {
  CalculationParameters(CalculationMethod method, double fajrAngle, double ishaAngle, int ishaInterval = 0,
                        std::optional<double> maghribAngle = std::nullopt);

  CalculationMethod method;
  double fajrAngle;                    // degrees below the horizon at Fajr
  double ishaAngle;                    // degrees below the horizon at Isha
  int ishaInterval;                    // minutes after sunset; 0 means the Isha angle applies
  std::optional<double> maghribAngle;  // absent: Maghrib is sunset
  Madhab madhab = Madhab::shafi;
  Rounding rounding = Rounding::nearest;
  HighLatitudeRule highLatitudeRule = HighLatitudeRule::middleOfTheNight;
  PrayerAdjustments adjustments = PrayerAdjustments::allZero();
  PrayerAdjustments methodAdjustments = PrayerAdjustments::allZero();

  // Throws std::invalid_argument for a rule outside the three known values.
  NightPortions nightPortions() const;
};

// Text forms for diagnostics (describe): "Madhab.hanafi", "CalculationParameters(method: ..., ...)".
std::string describe(Prayer prayer);
std::string describe(Madhab madhab);
std::string describe(HighLatitudeRule rule);
std::string describe(Rounding rounding);
std::string describe(CalculationMethod method);
std::string describe(const PrayerAdjustments& adjustments);
std::string describe(const NightPortions& portions);
std::string describe(const CalculationParameters& parameters);
