#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

// Value types of the inheritance calculator. They are plain values: the input screen fills an
// InheritanceInput, the engine builds an InheritanceResult, and nothing changes either afterwards.
// Nothing here is stored or sent anywhere.

// global: classical rules with a chosen school; indonesia: the Indonesian compilation of Islamic
// law (KHI), which consults no school.
enum class InheritanceMode { global, indonesia };

enum class Madhhab { hanafi, maliki, shafii, hanbali, jafari };

enum class DeceasedSex { male, female };

// Heir groups, in the order the result lists its shares. bayuAlMal is the public treasury
// (Bayt al-Māl), which receives a surplus nobody else may take.
enum class HeirRole {
  husband,              // the husband of a deceased woman
  wife,                 // the wife or wives of a deceased man, as one group
  father,               //
  mother,               //
  paternalGrandfather,  // father's father
  paternalGrandmother,  // father's mother
  maternalGrandmother,  // mother's mother
  son,                  // sons
  daughter,             // daughters
  fullBrother,          // full brothers
  fullSister,           // full sisters
  paternalHalfBrother,  // half-brothers through the father
  paternalHalfSister,   // half-sisters through the father
  maternalHalfBrother,  // half-brothers through the mother
  maternalHalfSister,   // half-sisters through the mother
  bayuAlMal,            // the treasury
};

// The school's display name, the same in every language: "Ḥanafī", "Mālikī", "Shāfiʿī", "Ḥanbalī",
// "Jaʿfarī".
QString madhhabDisplayName(Madhhab madhhab);

struct InheritanceInput {
  InheritanceMode mode = InheritanceMode::global;
  std::optional<Madhhab> madhhab;  // set by the input screen in global mode only
  DeceasedSex sex = DeceasedSex::male;
  double estate = 0;     // 0 when none was entered
  int wives = 0;         // read only for a male deceased
  bool husband = false;  // read only for a female deceased
  bool father = false;
  bool mother = false;
  bool paternalGrandfather = false;
  bool paternalGrandmother = false;
  bool maternalGrandmother = false;
  int sons = 0;
  int daughters = 0;
  int fullBrothers = 0;
  int fullSisters = 0;
  int paternalHalfBrothers = 0;
  int paternalHalfSisters = 0;
  int maternalHalfBrothers = 0;
  int maternalHalfSisters = 0;

  friend bool operator==(const InheritanceInput&, const InheritanceInput&) = default;
};

// One heir group's combined share of the whole estate.
struct InheritanceShare {
  HeirRole role = HeirRole::husband;
  int count = 0;                 // persons in the group; 1 for a single relative and the treasury
  double fraction = 0;           // of the whole estate, in [0, 1]
  QString rule;                  // one English line naming the share and its source
  std::optional<double> amount;  // estate × fraction; none without a positive estate

  friend bool operator==(const InheritanceShare&, const InheritanceShare&) = default;
};

// An heir group that inherits nothing because a closer heir blocks it (ḥajb).
struct InheritanceExclusion {
  HeirRole role = HeirRole::husband;
  QString reason;  // English

  friend bool operator==(const InheritanceExclusion&, const InheritanceExclusion&) = default;
};

struct InheritanceResult {
  InheritanceInput input;                        // what it was computed from
  std::vector<InheritanceShare> shares;          // by HeirRole, no role twice
  std::vector<InheritanceExclusion> exclusions;  // in the order found
  std::vector<QString> notes;                    // in the order added
  bool awlApplied = false;                       // the shares were scaled down (ʿawl)
  bool raddApplied = false;                      // radd ran under a mode or school that permits it, even when the
                                                 // surplus then went to the treasury

  friend bool operator==(const InheritanceResult&, const InheritanceResult&) = default;
};

// Text forms for diagnostics and test output: "HeirRole.bayuAlMal", "InheritanceMode.indonesia",
// "InheritanceShare(role: HeirRole.wife, count: 1, ...)".
std::string describe(InheritanceMode mode);
std::string describe(Madhhab madhhab);
std::string describe(DeceasedSex sex);
std::string describe(HeirRole role);
std::string describe(const InheritanceInput& input);
std::string describe(const InheritanceShare& share);
std::string describe(const InheritanceExclusion& exclusion);
std::string describe(const InheritanceResult& result);
