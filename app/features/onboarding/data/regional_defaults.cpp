/*
 * Looks a country code up in a fixed table of regions and gives the calculation method, Asr rule
 * and Arabic script of the row that lists it.
 */
#include "app/features/onboarding/data/regional_defaults.h"

#include <array>
#include <vector>

namespace {

struct Row {
  std::vector<const char*> countries;
  RegionalDefaults defaults;
};

using C = CalcMethod;
using A = AsrMethod;
using F = ArabicFont;

// No country stands in two rows, so their order does not matter; keep it so, as the first match
// wins.
const std::array<Row, 7> kRows{{
    {{"ID", "MY", "SG", "BN"}, {C::singapore, A::standard, F::uthmani}},
    {{"PK", "IN", "BD", "AF"}, {C::karachi, A::hanafi, F::indoPak}},
    {{"SA", "AE", "QA", "KW", "BH", "OM", "YE"}, {C::ummAlQura, A::standard, F::uthmani}},
    {{"EG", "SD", "LY", "SY", "LB", "JO", "PS", "IQ"}, {C::egyptian, A::standard, F::uthmani}},
    {{"IR"}, {C::tehran, A::standard, F::uthmani}},
    {{"US", "CA"}, {C::isna, A::standard, F::uthmani}},
    {{"TR", "UZ", "KZ", "TJ", "TM", "KG", "AZ"}, {C::muslimWorldLeague, A::hanafi, F::uthmani}},
}};

}  // namespace

RegionalDefaults regionalDefaults(const std::optional<QString>& countryCode) {
  if (countryCode) {
    // " tr " becomes "TR" and finds the last row: Muslim World League like the fallback, but with
    // the Hanafi Asr rule.
    const QString code = countryCode->trimmed().toUpper();
    for (const Row& row : kRows) {
      for (const char* c : row.countries) {
        if (code == QLatin1String(c)) return row.defaults;
      }
    }
  }
  return {};
}
