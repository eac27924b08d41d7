#pragma once

// An exact evaluation of the inheritance rules in rational numbers, to check the engine's binary64
// results against. It follows the same steps; every comparison is exact, so where the engine's
// tolerances would let rounding decide a rule, the two disagree.

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/features/inheritance/data/inheritance_model.h"

namespace exact {

__extension__ typedef __int128 Int;

inline Int checkedMul(Int a, Int b) {
  Int r;
  if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("rational overflow in a product");
  return r;
}

inline Int checkedAdd(Int a, Int b) {
  Int r;
  if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("rational overflow in a sum");
  return r;
}

inline Int gcd(Int a, Int b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Int t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// A fraction in lowest terms with a positive denominator; every operation checks for overflow.
class Rational {
 public:
  Rational(long long n = 0) : _num(n), _den(1) {}  // NOLINT: whole numbers convert implicitly
  static Rational of(Int num, Int den) {
    if (den == 0) throw std::domain_error("rational division by zero");
    if (den < 0) {
      num = -num;
      den = -den;
    }
    const Int g = gcd(num, den);
    Rational r;
    r._num = g > 1 ? num / g : num;
    r._den = g > 1 ? den / g : den;
    return r;
  }

  Int num() const { return _num; }
  Int den() const { return _den; }
  double toDouble() const { return static_cast<double>(_num) / static_cast<double>(_den); }

  friend Rational operator+(const Rational& a, const Rational& b) {
    const Int g = gcd(a._den, b._den);
    return of(checkedAdd(checkedMul(a._num, b._den / g), checkedMul(b._num, a._den / g)),
              checkedMul(a._den / g, b._den));
  }
  friend Rational operator-(const Rational& a) { return of(-a._num, a._den); }
  friend Rational operator-(const Rational& a, const Rational& b) { return a + (-b); }
  friend Rational operator*(const Rational& a, const Rational& b) {
    const Int g1 = gcd(a._num, b._den);
    const Int g2 = gcd(b._num, a._den);
    const Int n1 = g1 > 1 ? a._num / g1 : a._num, d2 = g1 > 1 ? b._den / g1 : b._den;
    const Int n2 = g2 > 1 ? b._num / g2 : b._num, d1 = g2 > 1 ? a._den / g2 : a._den;
    return of(checkedMul(n1, n2), checkedMul(d1, d2));
  }
  friend Rational operator/(const Rational& a, const Rational& b) {
    if (b._num == 0) throw std::domain_error("rational division by zero");
    return a * of(b._den, b._num);
  }
  friend bool operator==(const Rational& a, const Rational& b) { return a._num == b._num && a._den == b._den; }
  friend bool operator<(const Rational& a, const Rational& b) {
    return checkedMul(a._num, b._den) < checkedMul(b._num, a._den);
  }
  friend bool operator>(const Rational& a, const Rational& b) { return b < a; }

 private:
  Int _num;
  Int _den;
};

// 100 × value written with two decimals, halves away from zero (value ≥ 0).
inline std::string percentText(const Rational& value) {
  const Int scaled = checkedMul(value.num(), 10000);
  Int hundredths = scaled / value.den();
  if (checkedMul(scaled % value.den(), 2) >= value.den()) ++hundredths;
  const auto whole = static_cast<long long>(hundredths / 100);
  const auto cents = static_cast<int>(hundredths % 100);
  return std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

struct Evaluation {
  std::map<HeirRole, Rational> shares;  // the valued groups only
  bool awlApplied = false;
  bool raddApplied = false;
  std::optional<Rational> awlTotal;  // the total that triggered ʿawl
};

inline Evaluation evaluate(const InheritanceInput& in) {
  const auto headcount = [](int n) { return static_cast<long long>(std::max(n, 0)); };
  const bool global = in.mode == InheritanceMode::global;
  const bool male = in.sex == DeceasedSex::male;
  const long long wives = male ? headcount(in.wives) : 0;
  const bool husband = !male && in.husband;
  const long long sons = headcount(in.sons), daughters = headcount(in.daughters);
  const long long fb = headcount(in.fullBrothers), fs = headcount(in.fullSisters);
  const long long phb = headcount(in.paternalHalfBrothers), phs = headcount(in.paternalHalfSisters);
  const long long mhb = headcount(in.maternalHalfBrothers), mhs = headcount(in.maternalHalfSisters);
  const bool descendants = sons > 0 || daughters > 0;
  const long long siblings = fb + fs + phb + phs + mhb + mhs;
  const bool actingGrandfather = in.paternalGrandfather && !in.father;

  struct Entry {
    Rational fraction;
    bool pending = false;
  };
  std::map<HeirRole, Entry> table;
  const auto fix = [&](HeirRole role, Rational f) { table[role] = {f, false}; };
  const auto open = [&](HeirRole role) { table[role] = {Rational(0), true}; };
  const auto valued = [&] {
    Rational total;
    for (const auto& [role, e] : table) {
      if (!e.pending) total = total + e.fraction;
    }
    return total;
  };
  const auto isPending = [&](HeirRole role) {
    const auto it = table.find(role);
    return it != table.end() && it->second.pending;
  };
  const Rational half = Rational::of(1, 2), third = Rational::of(1, 3), twoThirds = Rational::of(2, 3);
  const Rational quarter = Rational::of(1, 4), sixth = Rational::of(1, 6), eighth = Rational::of(1, 8);

  // Spouse, father, grandfather, mother, grandmothers.
  if (wives > 0) fix(HeirRole::wife, descendants ? eighth : quarter);
  if (husband) fix(HeirRole::husband, descendants ? quarter : half);
  if (in.father && descendants) fix(HeirRole::father, sixth);
  if (actingGrandfather && descendants) fix(HeirRole::paternalGrandfather, sixth);
  if (in.mother) {
    const bool spouse = husband || wives > 0;
    if (spouse && in.father && !descendants && siblings < 2) {
      const Rational spouseShare = wives > 0 ? table[HeirRole::wife].fraction : table[HeirRole::husband].fraction;
      fix(HeirRole::mother, (Rational(1) - spouseShare) / 3);
    } else {
      fix(HeirRole::mother, descendants || siblings >= 2 ? sixth : third);
    }
  } else if (in.paternalGrandmother || in.maternalGrandmother) {
    const Rational each = sixth / ((in.paternalGrandmother ? 1 : 0) + (in.maternalGrandmother ? 1 : 0));
    if (in.paternalGrandmother) fix(HeirRole::paternalGrandmother, each);
    if (in.maternalGrandmother) fix(HeirRole::maternalGrandmother, each);
  }

  // Children.
  if (sons > 0) {
    open(HeirRole::son);
    if (daughters > 0) open(HeirRole::daughter);
  } else if (daughters > 0) {
    fix(HeirRole::daughter, daughters == 1 ? half : twoThirds);
  }

  // Siblings, unless the father, a son or (Ḥanafī) the acting grandfather shuts them out.
  const bool hanafiGrandfather = global && in.madhhab == Madhhab::hanafi && actingGrandfather;
  if (!in.father && sons == 0 && !hanafiGrandfather) {
    const long long maternal = mhb + mhs;
    if (maternal > 0 && !descendants) {
      const Rational pool = maternal == 1 ? sixth : third;
      if (mhb > 0) fix(HeirRole::maternalHalfBrother, pool * mhb / maternal);
      if (mhs > 0) fix(HeirRole::maternalHalfSister, pool * mhs / maternal);
    }
    if (fb > 0) {
      open(HeirRole::fullBrother);
      if (fs > 0) open(HeirRole::fullSister);
    } else if (fs > 0) {
      if (daughters == 0) {
        fix(HeirRole::fullSister, fs == 1 ? half : twoThirds);
      } else {
        open(HeirRole::fullSister);
      }
    }
    if ((phb > 0 || phs > 0) && fb == 0 && fs < 2) {
      if (phb == 0) {
        fix(HeirRole::paternalHalfSister, phs == 1 ? half : twoThirds);
      } else {
        open(HeirRole::paternalHalfBrother);
        if (phs > 0) open(HeirRole::paternalHalfSister);
      }
    }
  }

  // Residue, to the first claimant only.
  Rational residue = Rational(1) - valued();
  if (residue < Rational(0)) residue = 0;
  const auto twoToOne = [&](HeirRole maleRole, long long males, HeirRole femaleRole, long long females) {
    const Rational d = 2 * males + females;
    fix(maleRole, residue * (2 * males) / d);
    if (females > 0) fix(femaleRole, residue * females / d);
  };
  if (residue == Rational(0)) {
    // Nothing to claim: the residuaries stay pending.
  } else if (sons > 0) {
    twoToOne(HeirRole::son, sons, HeirRole::daughter, daughters);
  } else if (in.father) {
    fix(HeirRole::father, (descendants ? sixth : Rational(0)) + residue);
  } else if (actingGrandfather) {
    fix(HeirRole::paternalGrandfather, (descendants ? sixth : Rational(0)) + residue);
  } else if (fb > 0) {
    twoToOne(HeirRole::fullBrother, fb, HeirRole::fullSister, fs);
  } else if (fs > 0 && daughters > 0 && isPending(HeirRole::fullSister)) {
    fix(HeirRole::fullSister, residue);
  } else if (phb > 0 && isPending(HeirRole::paternalHalfBrother)) {
    twoToOne(HeirRole::paternalHalfBrother, phb, HeirRole::paternalHalfSister, phs);
  }

  Evaluation result;
  // ʿAwl.
  const Rational total = valued();
  if (total > Rational(1)) {
    for (auto& [role, e] : table) e.fraction = e.fraction / total;
    result.awlApplied = true;
    result.awlTotal = total;
  }
  // Radd or the treasury.
  const Rational leftover = Rational(1) - valued();
  if (leftover > Rational(0) && !result.awlApplied) {
    const bool raddPermitted =
        !global || !in.madhhab || (*in.madhhab != Madhhab::maliki && *in.madhhab != Madhhab::shafii);
    if (raddPermitted) {
      const bool spouseShares = global && in.madhhab == Madhhab::jafari;
      Rational eligibleTotal;
      bool anyEligible = false;
      for (const auto& [role, e] : table) {
        if (!spouseShares && (role == HeirRole::husband || role == HeirRole::wife)) continue;
        anyEligible = true;
        eligibleTotal = eligibleTotal + e.fraction;
      }
      if (!anyEligible) {
        fix(HeirRole::bayuAlMal, leftover);
      } else if (eligibleTotal > Rational(0)) {
        for (auto& [role, e] : table) {
          if (!spouseShares && (role == HeirRole::husband || role == HeirRole::wife)) continue;
          e.fraction = e.fraction + e.fraction / eligibleTotal * leftover;
        }
      }
      result.raddApplied = true;
    } else {
      fix(HeirRole::bayuAlMal, leftover);
    }
  }

  for (const auto& [role, e] : table) {
    if (!e.pending) result.shares.emplace(role, e.fraction);
  }
  return result;
}

}  // namespace exact
