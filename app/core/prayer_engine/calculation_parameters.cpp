/*
 * Holds the settings that one prayer time computation reads, and turns them into text for
 * diagnostics. The adjustments are a small map with one optional slot per prayer, indexed by the
 * enum value. nightPortions turns the high latitude rule into fractions of the night, which
 * SolarPrayerTimes multiplies by the night's length. The describe overloads build on one another,
 * down to a shared helper that names enum values.
 */
#include "app/core/prayer_engine/calculation_parameters.h"

#include <stdexcept>

#include "app/core/prayer_engine/text_form.h"

int shadowLength(Madhab madhab) { return madhab == Madhab::hanafi ? 2 : 1; }

// Stores an explicit 0 for each prayer, so size() is 6. Lookups give the same 0 as in an empty
// map, yet == tells the two apart.
PrayerAdjustments PrayerAdjustments::allZero() {
  PrayerAdjustments map;
  for (auto& entry : map.entries_) entry = 0;
  return map;
}

PrayerAdjustments PrayerAdjustments::only(Prayer prayer, int minutes) {
  PrayerAdjustments map;
  map.set(prayer, minutes);
  return map;
}

int PrayerAdjustments::size() const {
  int n = 0;
  for (const auto& entry : entries_) n += entry.has_value() ? 1 : 0;
  return n;
}

CalculationParameters::CalculationParameters(CalculationMethod method, double fajrAngle, double ishaAngle,
                                             int ishaInterval, std::optional<double> maghribAngle)
    : method(method),
      fajrAngle(fajrAngle),
      ishaAngle(ishaAngle),
      ishaInterval(ishaInterval),
      maghribAngle(maghribAngle) {}

// The twilightAngle rule divides each angle by 60: 18° gives 0.3, so in a ten-hour night Fajr is
// at most three hours before sunrise. The other two rules ignore the angles and give both prayers
// the same share.
NightPortions CalculationParameters::nightPortions() const {
  switch (highLatitudeRule) {
    case HighLatitudeRule::middleOfTheNight: return {1.0 / 2.0, 1.0 / 2.0};
    case HighLatitudeRule::seventhOfTheNight: return {1.0 / 7.0, 1.0 / 7.0};
    case HighLatitudeRule::twilightAngle: return {fajrAngle / 60.0, ishaAngle / 60.0};
  }
  // Reached only when the enum holds a number without an enumerator, for instance after a cast.
  throw std::invalid_argument("Invalid high latitude rule found when attempting to compute night portions: " +
                              describe(highLatitudeRule));
}

namespace {
constexpr std::array<const char*, 6> kPrayerNames{"fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha"};

// The names must stand in the order of the enumerators, because the enum's value is the index into
// them.
template <std::size_t N, typename E>
std::string enumText(const char* type, const std::array<const char*, N>& names, E value) {
  const auto i = static_cast<std::size_t>(value);
  std::string text(type);
  text += '.';
  // A value past the end of the names prints as its number, so a bad Rounding of 7 reads
  // "Rounding.7" instead of reading outside the array.
  text += i < N ? std::string(names[i]) : std::to_string(static_cast<long long>(i));
  return text;
}
}  // namespace

std::string describe(Prayer prayer) { return enumText("Prayer", kPrayerNames, prayer); }

std::string describe(Madhab madhab) {
  return enumText("Madhab", std::array<const char*, 2>{"shafi", "hanafi"}, madhab);
}

std::string describe(HighLatitudeRule rule) {
  return enumText("HighLatitudeRule",
                  std::array<const char*, 3>{"middleOfTheNight", "seventhOfTheNight", "twilightAngle"}, rule);
}

std::string describe(Rounding rounding) {
  return enumText("Rounding", std::array<const char*, 3>{"nearest", "up", "none"}, rounding);
}

std::string describe(CalculationMethod method) {
  return enumText("CalculationMethod",
                  std::array<const char*, 7>{"muslimWorldLeague", "northAmerica", "egyptian", "ummAlQura", "karachi",
                                             "tehran", "singapore"},
                  method);
}

// Lists the entries present, in enum order: only(Prayer::dhuhr, 1) gives "{Prayer.dhuhr: 1}" and
// an empty map gives "{}".
std::string describe(const PrayerAdjustments& adjustments) {
  std::string text = "{";
  for (std::size_t i = 0; i < kPrayerNames.size(); ++i) {
    const auto prayer = static_cast<Prayer>(i);
    if (!adjustments.contains(prayer)) continue;
    // More than the opening brace means that an entry has already been written.
    if (text.size() > 1) text += ", ";
    text += describe(prayer) + ": " + std::to_string(adjustments[prayer]);
  }
  return text + "}";
}

std::string describe(const NightPortions& portions) {
  return "NightPortions(fajr: " + textForm::number(portions.fajr) + ", isha: " + textForm::number(portions.isha) + ")";
}

std::string describe(const CalculationParameters& p) {
  return "CalculationParameters(method: " + describe(p.method) + ", fajrAngle: " + textForm::number(p.fajrAngle) +
         ", ishaAngle: " + textForm::number(p.ishaAngle) + ", ishaInterval: " + std::to_string(p.ishaInterval) +
         ", maghribAngle: " + (p.maghribAngle ? textForm::number(*p.maghribAngle) : std::string("null")) +
         ", madhab: " + describe(p.madhab) + ", rounding: " + describe(p.rounding) +
         ", highLatitudeRule: " + describe(p.highLatitudeRule) + ", adjustments: " + describe(p.adjustments) +
         ", methodAdjustments: " + describe(p.methodAdjustments) + ")";
}
