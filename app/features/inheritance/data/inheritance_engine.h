#pragma once

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "app/features/inheritance/data/inheritance_model.h"

// Divides an estate among the heirs of one deceased person (farāʾiḍ): fixed Qur'anic shares,
// residuaries (ʿaṣaba), exclusions (ḥajb), proportional reduction (ʿawl) and the return of a surplus
// (radd) or its passage to the treasury.
//
// Pure and synchronous: no state, no I/O, no failure path. All fractions are binary64; two fixed
// tolerances keep rounding from deciding a rule: ʿawl applies above a total of 1.000000001, and a
// leftover counts only above 1e-9. Rule texts, exclusion reasons and notes are fixed English, the
// same in every interface language.
//
// Bad input is read, never rejected: a negative count is 0 (absent); counts up to the int maximum
// give a finite result; an estate that is not a finite positive number gives no amounts; the
// husband flag for a male deceased and the wives for a female one are ignored.
class InheritanceEngine {
 public:
  static InheritanceResult compute(const InheritanceInput& input);

 private:
  // The shares are listed in this order: every HeirRole in declared order.
  static const std::array<HeirRole, 16> _roleOrder;

  // One heir group in the working table. fraction is the group's combined share of the whole
  // estate. A residuary group not valued yet is pending, with fraction 0; a group still pending at
  // the end received nothing and is left out of the result.
  struct ShareEntry {
    int count = 0;
    double fraction = 0;
    QString rule;
    bool pending = false;

    struct Changes {
      std::optional<bool> pending;
      std::optional<QString> rule;
    };
    // The same group (count kept) with a new fraction and, optionally, a new pending flag and rule.
    ShareEntry copy(double newFraction, Changes changes = {}) const;
  };

  // Role → entry, in the order the roles were first written; writing a role again replaces its
  // entry in place.
  class Table {
   public:
    void set(HeirRole role, ShareEntry entry);
    ShareEntry* find(HeirRole role);
    // Sum of the fractions of the entries that are not pending.
    double valuedTotal() const;
    std::vector<std::pair<HeirRole, ShareEntry>>& entries() { return _entries; }
    const std::vector<std::pair<HeirRole, ShareEntry>>& entries() const { return _entries; }

   private:
    std::vector<std::pair<HeirRole, ShareEntry>> _entries;
  };

  InheritanceResult _compute(const InheritanceInput& input) const;
  // Whether a surplus returns to the heirs: always in Indonesian mode; in global mode for the
  // Ḥanafī, Ḥanbalī and Jaʿfarī schools and when no school is given, not for Mālikī and Shāfiʿī.
  static bool _raddPermitted(const InheritanceInput& input);
  // The note that announces radd.
  static QString _raddNote(const InheritanceInput& input);
};
