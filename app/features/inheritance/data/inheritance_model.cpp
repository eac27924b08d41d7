/*
 * Turns the inheritance value types into text: one function gives a school's display name, the
 * describe overloads give one-line forms of the enums and structs. The overloads nest, so a result
 * prints its input, shares and exclusions, and these print their enums through one shared name
 * lookup. Nothing here keeps state or changes its argument.
 */
#include "app/features/inheritance/data/inheritance_model.h"

#include <array>

#include "app/core/prayer_engine/text_form.h"

namespace {

// Uses the enumerator's numeric value as an index, so names must follow the declared order of the
// enum. HeirRole::wife has value 1 and gives "HeirRole.wife"; a value past the table, say 20,
// prints as "HeirRole.20" instead of reading beyond the array. When N grows, add the name too: an
// unfilled slot is a null pointer, which std::string must not be built from.
template <std::size_t N, typename E>
std::string enumText(const char* type, const std::array<const char*, N>& names, E value) {
  const auto i = static_cast<std::size_t>(value);
  return std::string(type) + "." + (i < N ? std::string(names[i]) : std::to_string(static_cast<long long>(i)));
}

// toStdString yields UTF-8, so the transliteration letters in rules and notes, such as ʿ, take
// more than one byte.
std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string boolean(bool value) { return value ? "true" : "false"; }

}  // namespace

// The switch has no default, so a compiler can warn when a new school lacks a case. The return
// after it is reached just for a value outside the enum and gives a null QString.
QString madhhabDisplayName(Madhhab madhhab) {
  switch (madhhab) {
    case Madhhab::hanafi: return QStringLiteral("Ḥanafī");
    case Madhhab::maliki: return QStringLiteral("Mālikī");
    case Madhhab::shafii: return QStringLiteral("Shāfiʿī");
    case Madhhab::hanbali: return QStringLiteral("Ḥanbalī");
    case Madhhab::jafari: return QStringLiteral("Jaʿfarī");
  }
  return {};
}

std::string describe(InheritanceMode mode) {
  return enumText("InheritanceMode", std::array<const char*, 2>{"global", "indonesia"}, mode);
}

std::string describe(Madhhab madhhab) {
  return enumText("Madhhab", std::array<const char*, 5>{"hanafi", "maliki", "shafii", "hanbali", "jafari"}, madhhab);
}

std::string describe(DeceasedSex sex) {
  return enumText("DeceasedSex", std::array<const char*, 2>{"male", "female"}, sex);
}

std::string describe(HeirRole role) {
  return enumText("HeirRole",
                  std::array<const char*, 16>{"husband", "wife", "father", "mother", "paternalGrandfather",
                                              "paternalGrandmother", "maternalGrandmother", "son", "daughter",
                                              "fullBrother", "fullSister", "paternalHalfBrother", "paternalHalfSister",
                                              "maternalHalfBrother", "maternalHalfSister", "bayuAlMal"},
                  role);
}

// Prints the fields as they stand, before the engine reads a negative count as 0 or ignores the
// spouse that does not fit the sex. A missing school prints as null.
std::string describe(const InheritanceInput& in) {
  return "InheritanceInput(mode: " + describe(in.mode) +
         ", madhhab: " + (in.madhhab ? describe(*in.madhhab) : std::string("null")) + ", sex: " + describe(in.sex) +
         ", estate: " + textForm::number(in.estate) + ", wives: " + std::to_string(in.wives) +
         ", husband: " + boolean(in.husband) + ", father: " + boolean(in.father) + ", mother: " + boolean(in.mother) +
         ", paternalGrandfather: " + boolean(in.paternalGrandfather) +
         ", paternalGrandmother: " + boolean(in.paternalGrandmother) +
         ", maternalGrandmother: " + boolean(in.maternalGrandmother) + ", sons: " + std::to_string(in.sons) +
         ", daughters: " + std::to_string(in.daughters) + ", fullBrothers: " + std::to_string(in.fullBrothers) +
         ", fullSisters: " + std::to_string(in.fullSisters) +
         ", paternalHalfBrothers: " + std::to_string(in.paternalHalfBrothers) +
         ", paternalHalfSisters: " + std::to_string(in.paternalHalfSisters) +
         ", maternalHalfBrothers: " + std::to_string(in.maternalHalfBrothers) +
         ", maternalHalfSisters: " + std::to_string(in.maternalHalfSisters) + ")";
}

// An amount of null means that none was computed, which keeps it apart from an amount of 0.
std::string describe(const InheritanceShare& s) {
  return "InheritanceShare(role: " + describe(s.role) + ", count: " + std::to_string(s.count) +
         ", fraction: " + textForm::number(s.fraction) + ", rule: " + quoted(s.rule) +
         ", amount: " + (s.amount ? textForm::number(*s.amount) : std::string("null")) + ")";
}

std::string describe(const InheritanceExclusion& e) {
  return "InheritanceExclusion(role: " + describe(e.role) + ", reason: " + quoted(e.reason) + ")";
}

// Each list adds its separator only once it holds text, so an empty list prints as []. This works
// for an empty note as well, because its two quotation marks already make the string non-empty.
std::string describe(const InheritanceResult& r) {
  std::string shares;
  for (const auto& s : r.shares) shares += (shares.empty() ? "" : ", ") + describe(s);
  std::string exclusions;
  for (const auto& e : r.exclusions) exclusions += (exclusions.empty() ? "" : ", ") + describe(e);
  std::string notes;
  for (const auto& n : r.notes) notes += (notes.empty() ? "" : ", ") + quoted(n);
  return "InheritanceResult(input: " + describe(r.input) + ", shares: [" + shares + "], exclusions: [" + exclusions +
         "], notes: [" + notes + "], awlApplied: " + boolean(r.awlApplied) +
         ", raddApplied: " + boolean(r.raddApplied) + ")";
}
