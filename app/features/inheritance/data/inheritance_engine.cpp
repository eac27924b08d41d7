#include "app/features/inheritance/data/inheritance_engine.h"

#include <algorithm>
#include <cmath>

#include "app/features/inheritance/data/percent_text.h"

namespace {

// A count as the engine reads it: anything below 1 means the group is absent.
int headcount(int n) { return std::max(n, 0); }

// ʿawl applies above this total; a leftover counts only above the other tolerance. Both keep the
// rounding of binary64 sums (1/6 + 1/3 + 1/2 need not be exactly 1) from deciding a rule.
constexpr double kAwlThreshold = 1.000000001;
constexpr double kLeftoverThreshold = 1e-9;

}  // namespace

const std::array<HeirRole, 16> InheritanceEngine::_roleOrder{
    HeirRole::husband,
    HeirRole::wife,
    HeirRole::father,
    HeirRole::mother,
    HeirRole::paternalGrandfather,
    HeirRole::paternalGrandmother,
    HeirRole::maternalGrandmother,
    HeirRole::son,
    HeirRole::daughter,
    HeirRole::fullBrother,
    HeirRole::fullSister,
    HeirRole::paternalHalfBrother,
    HeirRole::paternalHalfSister,
    HeirRole::maternalHalfBrother,
    HeirRole::maternalHalfSister,
    HeirRole::bayuAlMal,
};

InheritanceEngine::ShareEntry InheritanceEngine::ShareEntry::copy(double newFraction, Changes changes) const {
  return ShareEntry{count, newFraction, changes.rule.value_or(rule), changes.pending.value_or(pending)};
}

void InheritanceEngine::Table::set(HeirRole role, ShareEntry entry) {
  if (ShareEntry* existing = find(role)) {
    *existing = std::move(entry);
  } else {
    _entries.emplace_back(role, std::move(entry));
  }
}

InheritanceEngine::ShareEntry* InheritanceEngine::Table::find(HeirRole role) {
  for (auto& [r, entry] : _entries) {
    if (r == role) return &entry;
  }
  return nullptr;
}

double InheritanceEngine::Table::valuedTotal() const {
  double total = 0;
  for (const auto& [role, entry] : _entries) {
    if (!entry.pending) total += entry.fraction;
  }
  return total;
}

InheritanceResult InheritanceEngine::compute(const InheritanceInput& input) {
  return InheritanceEngine()._compute(input);
}

bool InheritanceEngine::_raddPermitted(const InheritanceInput& input) {
  if (input.mode == InheritanceMode::indonesia) return true;
  if (!input.madhhab) return true;
  switch (*input.madhhab) {
    case Madhhab::hanafi:
    case Madhhab::hanbali:
    case Madhhab::jafari: return true;
    case Madhhab::maliki:
    case Madhhab::shafii: return false;
  }
  return false;
}

QString InheritanceEngine::_raddNote(const InheritanceInput& input) {
  if (input.mode == InheritanceMode::indonesia) {
    return QStringLiteral(
        "Radd applied: surplus returned proportionally to blood relatives (excluding spouse) per KHI.");
  }
  if (input.madhhab == Madhhab::hanafi || input.madhhab == Madhhab::hanbali) {
    return QStringLiteral("Radd applied: ") + madhhabDisplayName(*input.madhhab) +
           QStringLiteral(" school returns surplus to non-spouse blood relatives.");
  }
  if (input.madhhab == Madhhab::jafari) {
    return QStringLiteral("Radd applied: Jaʿfarī school returns surplus to all heirs including spouse.");
  }
  return QStringLiteral("Radd applied.");
}

InheritanceResult InheritanceEngine::_compute(const InheritanceInput& input) const {
  const bool global = input.mode == InheritanceMode::global;
  const bool male = input.sex == DeceasedSex::male;
  // The spouse input that does not fit the deceased's sex is ignored.
  const int wives = male ? headcount(input.wives) : 0;
  const bool husband = !male && input.husband;
  const bool father = input.father;
  const bool mother = input.mother;
  const bool grandfather = input.paternalGrandfather;
  const bool paternalGrandmother = input.paternalGrandmother;
  const bool maternalGrandmother = input.maternalGrandmother;
  const int sons = headcount(input.sons);
  const int daughters = headcount(input.daughters);
  const int fullBrothers = headcount(input.fullBrothers);
  const int fullSisters = headcount(input.fullSisters);
  const int paternalHalfBrothers = headcount(input.paternalHalfBrothers);
  const int paternalHalfSisters = headcount(input.paternalHalfSisters);
  const int maternalHalfBrothers = headcount(input.maternalHalfBrothers);
  const int maternalHalfSisters = headcount(input.maternalHalfSisters);

  const bool descendants = sons >= 1 || daughters >= 1;
  // 64-bit: six counts near the int maximum must not wrap.
  const long long siblingsTotal = static_cast<long long>(fullBrothers) + fullSisters + paternalHalfBrothers +
                                  paternalHalfSisters + maternalHalfBrothers + maternalHalfSisters;
  const bool actingGrandfather = grandfather && !father;

  Table table;
  std::vector<InheritanceExclusion> exclusions;
  std::vector<QString> notes;

  const auto fixed = [](int count, double fraction, QString rule) {
    return ShareEntry{count, fraction, std::move(rule), false};
  };
  const auto residuary = [](int count, QString rule) { return ShareEntry{count, 0, std::move(rule), true}; };
  const auto exclude = [&exclusions](HeirRole role, const QString& reason) { exclusions.push_back({role, reason}); };

  // 1. Spouse.
  if (wives >= 1) {
    table.set(HeirRole::wife, descendants
                                  ? fixed(wives, 1.0 / 8, QStringLiteral("Wife · 1/8 (with descendants) · Qur'an 4:12"))
                                  : fixed(wives, 1.0 / 4, QStringLiteral("Wife · 1/4 (no descendants) · Qur'an 4:12")));
  }
  if (husband) {
    table.set(HeirRole::husband,
              descendants ? fixed(1, 1.0 / 4, QStringLiteral("Husband · 1/4 (with descendants) · Qur'an 4:12"))
                          : fixed(1, 1.0 / 2, QStringLiteral("Husband · 1/2 (no descendants) · Qur'an 4:12")));
  }

  // 2. Father and paternal grandfather. Without descendants both are residuaries only (step 7).
  if (father) {
    if (descendants) {
      table.set(HeirRole::father, fixed(1, 1.0 / 6, QStringLiteral("Father · 1/6 (with descendants) · Qur'an 4:11")));
    }
    if (grandfather) exclude(HeirRole::paternalGrandfather, QStringLiteral("Excluded by surviving father"));
  } else if (actingGrandfather && descendants) {
    table.set(HeirRole::paternalGrandfather,
              fixed(1, 1.0 / 6, QStringLiteral("Paternal grandfather · 1/6 (with descendants, no father)")));
  }

  // 3. Mother.
  if (mother) {
    const bool spouse = husband || wives >= 1;
    if (spouse && father && !descendants && siblingsTotal < 2) {
      // ʿUmariyyatān: a third of what the spouse leaves, so the father keeps twice the mother's share.
      notes.push_back(QStringLiteral("Applied Umariyatān: mother takes 1/3 of the post-spouse remainder."));
      double spouseShare = 0;
      if (const ShareEntry* w = table.find(HeirRole::wife)) {
        spouseShare = w->fraction;
      } else if (const ShareEntry* h = table.find(HeirRole::husband)) {
        spouseShare = h->fraction;
      }
      table.set(HeirRole::mother,
                fixed(1, (1 - spouseShare) / 3,
                      QStringLiteral("Mother · 1/3 of remainder (Umariyatān / Gharrāwayn) · classical")));
    } else if (descendants || siblingsTotal >= 2) {
      table.set(HeirRole::mother,
                fixed(1, 1.0 / 6, QStringLiteral("Mother · 1/6 (with descendants or ≥2 siblings) · Qur'an 4:11")));
    } else {
      table.set(HeirRole::mother,
                fixed(1, 1.0 / 3, QStringLiteral("Mother · 1/3 (no descendants or siblings) · Qur'an 4:11")));
    }
  }

  // 4. Grandmothers: the mother excludes both; the father excludes neither.
  if (paternalGrandmother || maternalGrandmother) {
    if (mother) {
      const QString reason = QStringLiteral("Excluded by surviving mother");
      if (paternalGrandmother) exclude(HeirRole::paternalGrandmother, reason);
      if (maternalGrandmother) exclude(HeirRole::maternalGrandmother, reason);
    } else {
      const int present = (paternalGrandmother ? 1 : 0) + (maternalGrandmother ? 1 : 0);
      const double each = (1.0 / 6) / present;
      const QString rule = QStringLiteral("Grandmother · share of 1/6 (mother absent) · Qur'anic share + Sunnah");
      if (paternalGrandmother) table.set(HeirRole::paternalGrandmother, fixed(1, each, rule));
      if (maternalGrandmother) table.set(HeirRole::maternalGrandmother, fixed(1, each, rule));
    }
  }

  // 5. Children.
  if (sons >= 1) {
    table.set(HeirRole::son, residuary(sons, QStringLiteral("Son(s) · residuary (2:1 male:female) · Qur'an 4:11")));
    if (daughters >= 1) {
      table.set(
          HeirRole::daughter,
          residuary(daughters, QStringLiteral("Daughter(s) · share residuary with son(s) (1:2 ratio) · Qur'an 4:11")));
    }
  } else if (daughters >= 1) {
    table.set(HeirRole::daughter,
              daughters == 1
                  ? fixed(daughters, 1.0 / 2, QStringLiteral("Single daughter · 1/2 · Qur'an 4:11"))
                  : fixed(daughters, 2.0 / 3, QStringLiteral("Multiple daughters · 2/3 (combined) · Qur'an 4:11")));
  }

  // 6. Siblings.
  const std::array<std::pair<HeirRole, int>, 6> siblingGroups{{
      {HeirRole::fullBrother, fullBrothers},
      {HeirRole::fullSister, fullSisters},
      {HeirRole::paternalHalfBrother, paternalHalfBrothers},
      {HeirRole::paternalHalfSister, paternalHalfSisters},
      {HeirRole::maternalHalfBrother, maternalHalfBrothers},
      {HeirRole::maternalHalfSister, maternalHalfSisters},
  }};
  const auto excludeAllSiblings = [&](const QString& reason) {
    for (const auto& [role, count] : siblingGroups) {
      if (count >= 1) exclude(role, reason);
    }
  };
  if (father || sons >= 1) {
    // Daughters alone exclude no sibling.
    excludeAllSiblings(QStringLiteral("Excluded by surviving father or son"));
  } else if (global && input.madhhab == Madhhab::hanafi && actingGrandfather) {
    excludeAllSiblings(QStringLiteral("Excluded by paternal grandfather (Ḥanafī school)"));
    notes.push_back(QStringLiteral("Hanafi rule applied: grandfather excludes siblings."));
  } else {
    // Maternal half-siblings: a Qur'anic pool shared per head, brothers and sisters alike.
    const long long maternalTotal = static_cast<long long>(maternalHalfBrothers) + maternalHalfSisters;
    if (maternalTotal >= 1) {
      if (descendants) {
        const QString reason = QStringLiteral("Maternal half-siblings excluded by descendants");
        if (maternalHalfBrothers >= 1) exclude(HeirRole::maternalHalfBrother, reason);
        if (maternalHalfSisters >= 1) exclude(HeirRole::maternalHalfSister, reason);
      } else {
        const double pool = maternalTotal == 1 ? 1.0 / 6 : 1.0 / 3;
        const double n = static_cast<double>(maternalTotal);
        const QString rule = maternalTotal == 1
                                 ? QStringLiteral("Maternal half-sibling · 1/6 · Qur'an 4:12")
                                 : QStringLiteral("Maternal half-siblings · 1/3 shared equally · Qur'an 4:12");
        if (maternalHalfBrothers >= 1) {
          table.set(HeirRole::maternalHalfBrother,
                    fixed(maternalHalfBrothers, static_cast<double>(maternalHalfBrothers) * pool / n, rule));
        }
        if (maternalHalfSisters >= 1) {
          table.set(HeirRole::maternalHalfSister,
                    fixed(maternalHalfSisters, static_cast<double>(maternalHalfSisters) * pool / n, rule));
        }
      }
    }

    // Full siblings.
    if (fullBrothers >= 1) {
      table.set(HeirRole::fullBrother,
                residuary(fullBrothers, QStringLiteral("Full brother(s) · residuary 2:1 vs sisters · Qur'an 4:176")));
      if (fullSisters >= 1) {
        table.set(HeirRole::fullSister,
                  residuary(fullSisters,
                            QStringLiteral("Full sister(s) · share residuary with brother(s) 1:2 · Qur'an 4:176")));
      }
    } else if (fullSisters >= 1) {
      if (daughters == 0) {
        table.set(
            HeirRole::fullSister,
            fullSisters == 1
                ? fixed(fullSisters, 1.0 / 2, QStringLiteral("Single full sister · 1/2 · Qur'an 4:176"))
                : fixed(fullSisters, 2.0 / 3, QStringLiteral("Multiple full sisters · 2/3 (combined) · Qur'an 4:176")));
      } else {
        table.set(
            HeirRole::fullSister,
            residuary(fullSisters, QStringLiteral("Full sister(s) · residuary alongside daughter(s) · Qur'an 4:176")));
      }
    }

    // Paternal half-siblings.
    if (paternalHalfBrothers >= 1 || paternalHalfSisters >= 1) {
      std::optional<QString> reason;
      if (fullBrothers >= 1) {
        reason = QStringLiteral("Full brother(s) present");
      } else if (fullSisters >= 2) {
        reason = QStringLiteral("Two or more full sisters present");
      }
      if (reason) {
        if (paternalHalfBrothers >= 1) exclude(HeirRole::paternalHalfBrother, *reason);
        if (paternalHalfSisters >= 1) exclude(HeirRole::paternalHalfSister, *reason);
      } else if (paternalHalfBrothers == 0) {
        // The same share whether or not a single full sister takes her half.
        table.set(
            HeirRole::paternalHalfSister,
            paternalHalfSisters == 1
                ? fixed(paternalHalfSisters, 1.0 / 2, QStringLiteral("Single paternal half-sister · 1/2 · classical"))
                : fixed(paternalHalfSisters, 2.0 / 3,
                        QStringLiteral("Multiple paternal half-sisters · 2/3 (combined) · classical")));
      } else {
        table.set(
            HeirRole::paternalHalfBrother,
            residuary(paternalHalfBrothers, QStringLiteral("Paternal half-brother(s) · residuary 2:1 · classical")));
        if (paternalHalfSisters >= 1) {
          table.set(
              HeirRole::paternalHalfSister,
              residuary(paternalHalfSisters,
                        QStringLiteral("Paternal half-sister(s) · share residuary with brother(s) 1:2 · classical")));
        }
      }
    }
  }

  // 7. Residue: the first claimant that applies takes all of it; the residuaries after it stay
  // pending and appear nowhere in the result. The acting grandfather comes before every sibling.
  // When the fixed shares use up the estate there is no residue: every residuary stays pending
  // (left out, as a group that received nothing) and no rule gains " + residuary".
  const double residue = std::max(0.0, 1 - table.valuedTotal());
  const auto pendingEntry = [&table](HeirRole role) -> ShareEntry* {
    ShareEntry* entry = table.find(role);
    return entry && entry->pending ? entry : nullptr;
  };
  // A residuary group and its sisters, 2:1: males take 2 × males × r / d, females females × r / d.
  const auto splitTwoToOne = [&](HeirRole maleRole, int males, HeirRole femaleRole, int females) {
    const double d = 2.0 * males + females;
    if (ShareEntry* m = table.find(maleRole)) *m = m->copy(2.0 * males * residue / d, {.pending = false});
    if (females >= 1) {
      if (ShareEntry* f = table.find(femaleRole)) *f = f->copy(females * residue / d, {.pending = false});
    }
  };
  if (residue <= kLeftoverThreshold) {
    // Nothing left to claim.
  } else if (sons >= 1) {
    splitTwoToOne(HeirRole::son, sons, HeirRole::daughter, daughters);
  } else if (father) {
    if (!descendants) {
      table.set(HeirRole::father, fixed(1, residue, QStringLiteral("Father · residuary (no descendants) · classical")));
    } else if (ShareEntry* f = table.find(HeirRole::father)) {
      *f = f->copy(f->fraction + residue, {.rule = f->rule + QStringLiteral(" + residuary")});
    }
  } else if (actingGrandfather) {
    if (ShareEntry* g = table.find(HeirRole::paternalGrandfather)) {
      *g = g->copy(g->fraction + residue, {.rule = g->rule + QStringLiteral(" + residuary")});
    } else {
      table.set(HeirRole::paternalGrandfather,
                fixed(1, residue, QStringLiteral("Paternal grandfather · residuary (no father) · classical")));
    }
  } else if (fullBrothers >= 1) {
    splitTwoToOne(HeirRole::fullBrother, fullBrothers, HeirRole::fullSister, fullSisters);
  } else if (fullSisters >= 1 && daughters >= 1 && pendingEntry(HeirRole::fullSister)) {
    ShareEntry* sisters = pendingEntry(HeirRole::fullSister);
    *sisters = sisters->copy(residue, {.pending = false});
  } else if (paternalHalfBrothers >= 1 && pendingEntry(HeirRole::paternalHalfBrother)) {
    splitTwoToOne(HeirRole::paternalHalfBrother, paternalHalfBrothers, HeirRole::paternalHalfSister,
                  paternalHalfSisters);
  }

  // 8. ʿAwl: fixed shares beyond the whole estate are scaled down together.
  bool awlApplied = false;
  const double total = table.valuedTotal();
  if (total > kAwlThreshold) {
    notes.push_back(QStringLiteral("'Awl applied: fixed shares total ") + percentText(total) +
                    QStringLiteral("% — scaled down proportionally."));
    for (auto& [role, entry] : table.entries()) {
      entry = entry.copy((1 / total) * entry.fraction, {.rule = entry.rule + QStringLiteral(" · ʿawl-adjusted")});
    }
    awlApplied = true;
  }

  // 9 and 10. A leftover returns to the heirs (radd) or goes to the treasury.
  bool raddApplied = false;
  const double leftover = 1 - table.valuedTotal();
  if (leftover > kLeftoverThreshold && !awlApplied) {
    if (_raddPermitted(input)) {
      notes.push_back(_raddNote(input));
      // The spouse shares in radd only in the Jaʿfarī school; Indonesian mode consults no school.
      const bool spouseShares = global && input.madhhab == Madhhab::jafari;
      std::vector<ShareEntry*> eligible;
      double eligibleTotal = 0;
      for (auto& [role, entry] : table.entries()) {
        if (!spouseShares && (role == HeirRole::husband || role == HeirRole::wife)) continue;
        eligible.push_back(&entry);
        eligibleTotal += entry.fraction;
      }
      if (eligible.empty()) {
        table.set(HeirRole::bayuAlMal,
                  fixed(1, leftover, QStringLiteral("Surplus to Bayt al-Māl (no eligible heirs for radd)")));
      } else if (eligibleTotal > 0) {
        for (ShareEntry* entry : eligible) {
          *entry = entry->copy(entry->fraction + (entry->fraction / eligibleTotal) * leftover,
                               {.rule = entry->rule + QStringLiteral(" · +radd")});
        }
      }
      raddApplied = true;
    } else {
      table.set(HeirRole::bayuAlMal,
                fixed(1, leftover,
                      QStringLiteral("Surplus to Bayt al-Māl (") + madhhabDisplayName(*input.madhhab) +
                          QStringLiteral(" school does not apply radd)")));
    }
  }

  // 11. Output.
  const bool withAmounts = std::isfinite(input.estate) && input.estate > 0;
  std::vector<InheritanceShare> shares;
  for (const auto& [role, entry] : table.entries()) {
    if (entry.pending) continue;
    shares.push_back(InheritanceShare{
        .role = role,
        .count = entry.count,
        .fraction = entry.fraction,
        .rule = entry.rule,
        .amount = withAmounts ? std::optional<double>(input.estate * entry.fraction) : std::nullopt,
    });
  }
  const auto position = [](HeirRole role) {
    return std::find(_roleOrder.begin(), _roleOrder.end(), role) - _roleOrder.begin();
  };
  std::stable_sort(shares.begin(), shares.end(), [&](const InheritanceShare& a, const InheritanceShare& b) {
    return position(a.role) < position(b.role);
  });

  return InheritanceResult{
      .input = input,
      .shares = std::move(shares),
      .exclusions = std::move(exclusions),
      .notes = std::move(notes),
      .awlApplied = awlApplied,
      .raddApplied = raddApplied,
  };
}
