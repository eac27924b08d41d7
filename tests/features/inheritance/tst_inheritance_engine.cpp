#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "app/features/inheritance/data/inheritance_engine.h"
#include "app/features/inheritance/data/percent_text.h"
#include "tests/features/inheritance/exact_inheritance.h"

Q_DECLARE_METATYPE(InheritanceInput)

// A check on one of many computed results that names the result when it fails. QVERIFY2 would
// build its message on every pass.
#define CHECK_RESULT(result, condition)                                                                       \
  do {                                                                                                        \
    if (!(condition)) {                                                                                       \
      QFAIL(qPrintable(QStringLiteral(#condition " fails for ") + QString::fromStdString(describe(result)))); \
    }                                                                                                         \
  } while (false)

namespace {

using R = HeirRole;
using In = InheritanceInput;
constexpr auto kGlobal = InheritanceMode::global;
constexpr auto kIndonesia = InheritanceMode::indonesia;
constexpr auto kFemale = DeceasedSex::female;

QString roleName(HeirRole role) {
  return QString::fromStdString(describe(role)).mid(QStringLiteral("HeirRole.").size());
}

// "wife ×1 12.50% 150.00 | Wife · 1/8 (with descendants) · Qur'an 4:12"; "none" for no amount.
QStringList shareLines(const InheritanceResult& result) {
  QStringList lines;
  for (const auto& s : result.shares) {
    lines << QStringLiteral("%1 ×%2 %3% %4 | %5")
                 .arg(roleName(s.role))
                 .arg(s.count)
                 .arg(percentText(s.fraction), s.amount ? QString::number(*s.amount, 'f', 2) : QStringLiteral("none"),
                      s.rule);
  }
  return lines;
}

QStringList exclusionLines(const InheritanceResult& result) {
  QStringList lines;
  for (const auto& e : result.exclusions) lines << roleName(e.role) + QStringLiteral(": ") + e.reason;
  return lines;
}

QStringList noteLines(const InheritanceResult& result) { return QStringList(result.notes.begin(), result.notes.end()); }

const QString kKhiNote =
    QStringLiteral("Radd applied: surplus returned proportionally to blood relatives (excluding spouse) per KHI.");
const QString kUmariyatanNote = QStringLiteral("Applied Umariyatān: mother takes 1/3 of the post-spouse remainder.");
const QString kUmariyatanRule = QStringLiteral("Mother · 1/3 of remainder (Umariyatān / Gharrāwayn) · classical");
const QString kFatherResidue = QStringLiteral("Father · residuary (no descendants) · classical");
const QString kGrandfatherResidue = QStringLiteral("Paternal grandfather · residuary (no father) · classical");
const QString kGrandmotherRule = QStringLiteral("Grandmother · share of 1/6 (mother absent) · Qur'anic share + Sunnah");
const QString kSonRule = QStringLiteral("Son(s) · residuary (2:1 male:female) · Qur'an 4:11");
const QString kHalfSiblingsRule = QStringLiteral("Maternal half-siblings · 1/3 shared equally · Qur'an 4:12");
const QString kNoHeirRule = QStringLiteral("Surplus to Bayt al-Māl (no eligible heirs for radd)");

// Every count field, for the bad-input checks.
struct CountField {
  const char* name;
  int InheritanceInput::*member;
};
const CountField kCountFields[] = {
    {"wives", &In::wives},
    {"sons", &In::sons},
    {"daughters", &In::daughters},
    {"fullBrothers", &In::fullBrothers},
    {"fullSisters", &In::fullSisters},
    {"paternalHalfBrothers", &In::paternalHalfBrothers},
    {"paternalHalfSisters", &In::paternalHalfSisters},
    {"maternalHalfBrothers", &In::maternalHalfBrothers},
    {"maternalHalfSisters", &In::maternalHalfSisters},
};

// Shares, exclusions, notes and flags: everything but the input the result carries.
void compareOutcome(const InheritanceResult& actual, const InheritanceResult& expected) {
  QCOMPARE(shareLines(actual), shareLines(expected));
  QCOMPARE(exclusionLines(actual), exclusionLines(expected));
  QCOMPARE(noteLines(actual), noteLines(expected));
  QCOMPARE(actual.awlApplied, expected.awlApplied);
  QCOMPARE(actual.raddApplied, expected.raddApplied);
}

// A random input within the input screen's limits (wives up to 4, other counts up to 20), small
// counts more often so that the one/two/many branches all come up.
InheritanceInput randomInput(std::mt19937& rng) {
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const auto count = [&](int max) {
    const int roll = pick(0, 9);
    if (roll < 5) return 0;
    if (roll < 8) return std::min(roll - 4, max);
    return pick(1, max);
  };
  const auto flag = [&] { return pick(0, 1) == 1; };
  In in;
  in.mode = flag() ? kGlobal : kIndonesia;
  if (in.mode == kGlobal) {
    const int school = pick(0, 5);  // 5: no school at all
    if (school < 5) in.madhhab = static_cast<Madhhab>(school);
  }
  in.sex = flag() ? DeceasedSex::male : kFemale;
  in.estate = pick(0, 3) == 0 ? 0.0 : std::uniform_real_distribution<double>(0.01, 1e9)(rng);
  in.wives = count(4);
  in.husband = flag();
  in.father = flag();
  in.mother = flag();
  in.paternalGrandfather = flag();
  in.paternalGrandmother = flag();
  in.maternalGrandmother = flag();
  for (const auto& field : kCountFields) {
    if (field.member != &In::wives) in.*field.member = count(20);
  }
  return in;
}

}  // namespace

class TestInheritanceEngine : public QObject {
  Q_OBJECT

 private slots:
  void textForms_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const std::string& actual, const char* expected) {
      QTest::newRow(name) << QString::fromStdString(actual) << QString::fromUtf8(expected);
    };
    row("first role", describe(R::husband), "HeirRole.husband");
    row("treasury", describe(R::bayuAlMal), "HeirRole.bayuAlMal");
    row("half-sister", describe(R::maternalHalfSister), "HeirRole.maternalHalfSister");
    row("mode", describe(kIndonesia), "InheritanceMode.indonesia");
    row("school", describe(Madhhab::jafari), "Madhhab.jafari");
    row("sex", describe(kFemale), "DeceasedSex.female");
    row("Hanafi name", madhhabDisplayName(Madhhab::hanafi).toStdString(), "Ḥanafī");
    row("Maliki name", madhhabDisplayName(Madhhab::maliki).toStdString(), "Mālikī");
    row("Shafii name", madhhabDisplayName(Madhhab::shafii).toStdString(), "Shāfiʿī");
    row("Hanbali name", madhhabDisplayName(Madhhab::hanbali).toStdString(), "Ḥanbalī");
    row("Jafari name", madhhabDisplayName(Madhhab::jafari).toStdString(), "Jaʿfarī");
  }

  void textForms() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
  }

  void percentText_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("expected");
    QTest::newRow("eighth") << 0.125 << "12.50";
    QTest::newRow("seven sixths") << 7.0 / 6 << "116.67";
    QTest::newRow("two thirds") << 2.0 / 3 << "66.67";
    QTest::newRow("whole") << 1.0 << "100.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    // 3.125 is exact in binary: the half goes away from zero, where printf would go to the even 3.12.
    QTest::newRow("exact half") << 1.0 / 32 << "3.13";
    QTest::newRow("exact half below one") << 0.00125 << "0.13";
    QTest::newRow("just below a half") << std::nextafter(1.0 / 32, 0.0) << "3.12";
    // 100 × 0.01005 is the double just below 1.005.
    QTest::newRow("decimal half not held exactly") << 0.01005 << "1.00";
    QTest::newRow("carry into the whole") << 0.99995 << "100.00";
    QTest::newRow("negative half") << -1.0 / 32 << "-3.13";
    QTest::newRow("negative rounding to zero") << -1e-18 << "0.00";
  }

  void percentText() {
    QFETCH(double, fraction);
    QFETCH(QString, expected);
    QCOMPARE(::percentText(fraction), expected);
  }

  // Every heir group's share, amount and rule, the exclusions and notes in order, and both flags.
  void workedCases_data() {
    QTest::addColumn<InheritanceInput>("input");
    QTest::addColumn<QStringList>("shares");
    QTest::addColumn<QStringList>("exclusions");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<bool>("awl");
    QTest::addColumn<bool>("radd");
    const QStringList none;

    QTest::newRow("wife, son and daughter")
        << In{.mode = kIndonesia, .estate = 1200, .wives = 1, .sons = 1, .daughters = 1}
        << QStringList{"wife ×1 12.50% 150.00 | Wife · 1/8 (with descendants) · Qur'an 4:12",
                       "son ×1 58.33% 700.00 | " + kSonRule,
                       "daughter ×1 29.17% 350.00 | Daughter(s) · share residuary with son(s) (1:2 ratio) · Qur'an "
                       "4:11"}
        << none << none << false << false;
    QTest::newRow("estate 0 gives no amounts")
        << In{.mode = kIndonesia, .estate = 0, .wives = 1, .sons = 1, .daughters = 1}
        << QStringList{"wife ×1 12.50% none | Wife · 1/8 (with descendants) · Qur'an 4:12",
                       "son ×1 58.33% none | " + kSonRule,
                       "daughter ×1 29.17% none | Daughter(s) · share residuary with son(s) (1:2 ratio) · Qur'an 4:11"}
        << none << none << false << false;
    QTest::newRow("Umariyatan with a husband")
        << In{.mode = kGlobal,
              .madhhab = Madhhab::shafii,
              .sex = kFemale,
              .husband = true,
              .father = true,
              .mother = true}
        << QStringList{"husband ×1 50.00% none | Husband · 1/2 (no descendants) · Qur'an 4:12",
                       "father ×1 33.33% none | " + kFatherResidue, "mother ×1 16.67% none | " + kUmariyatanRule}
        << none << QStringList{kUmariyatanNote} << false << false;
    QTest::newRow("Umariyatan with a wife")
        << In{.mode = kIndonesia, .wives = 1, .father = true, .mother = true}
        << QStringList{"wife ×1 25.00% none | Wife · 1/4 (no descendants) · Qur'an 4:12",
                       "father ×1 50.00% none | " + kFatherResidue, "mother ×1 25.00% none | " + kUmariyatanRule}
        << none << QStringList{kUmariyatanNote} << false << false;
    QTest::newRow("awl: husband and two full sisters")
        << In{.mode = kIndonesia, .sex = kFemale, .husband = true, .fullSisters = 2}
        << QStringList{"husband ×1 42.86% none | Husband · 1/2 (no descendants) · Qur'an 4:12 · ʿawl-adjusted",
                       "fullSister ×2 57.14% none | Multiple full sisters · 2/3 (combined) · Qur'an 4:176 · "
                       "ʿawl-adjusted"}
        << none << QStringList{"'Awl applied: fixed shares total 116.67% — scaled down proportionally."} << true
        << false;
    // The father's residue is empty here: his entry is still marked residuary, with nothing added.
    QTest::newRow("awl: two wives, parents, two daughters")
        << In{.mode = kGlobal,
              .madhhab = Madhhab::hanbali,
              .estate = 2'400'000,
              .wives = 2,
              .father = true,
              .mother = true,
              .daughters = 2}
        << QStringList{"wife ×2 11.11% 266666.67 | Wife · 1/8 (with descendants) · Qur'an 4:12 · ʿawl-adjusted",
                       "father ×1 14.81% 355555.56 | Father · 1/6 (with descendants) · Qur'an 4:11 · ʿawl-adjusted",
                       "mother ×1 14.81% 355555.56 | Mother · 1/6 (with descendants or ≥2 siblings) · Qur'an 4:11 · "
                       "ʿawl-adjusted",
                       "daughter ×2 59.26% 1422222.22 | Multiple daughters · 2/3 (combined) · Qur'an 4:11 · "
                       "ʿawl-adjusted"}
        << none << QStringList{"'Awl applied: fixed shares total 112.50% — scaled down proportionally."} << true
        << false;
    QTest::newRow("Indonesian radd to one daughter")
        << In{.mode = kIndonesia, .daughters = 1}
        << QStringList{"daughter ×1 100.00% none | Single daughter · 1/2 · Qur'an 4:11 · +radd"} << none
        << QStringList{kKhiNote} << false << true;
    QTest::newRow("Shafii: no radd, the treasury takes the rest")
        << In{.mode = kGlobal, .madhhab = Madhhab::shafii, .daughters = 1}
        << QStringList{"daughter ×1 50.00% none | Single daughter · 1/2 · Qur'an 4:11",
                       "bayuAlMal ×1 50.00% none | Surplus to Bayt al-Māl (Shāfiʿī school does not apply radd)"}
        << none << none << false << false;
    QTest::newRow("Indonesian: a wife alone takes no radd")
        << In{.mode = kIndonesia, .wives = 1}
        << QStringList{"wife ×1 25.00% none | Wife · 1/4 (no descendants) · Qur'an 4:12",
                       "bayuAlMal ×1 75.00% none | " + kNoHeirRule}
        << none << QStringList{kKhiNote} << false << true;
    QTest::newRow("Jafari radd includes the spouse")
        << In{.mode = kGlobal, .madhhab = Madhhab::jafari, .wives = 1, .daughters = 1}
        << QStringList{"wife ×1 20.00% none | Wife · 1/8 (with descendants) · Qur'an 4:12 · +radd",
                       "daughter ×1 80.00% none | Single daughter · 1/2 · Qur'an 4:11 · +radd"}
        << none << QStringList{"Radd applied: Jaʿfarī school returns surplus to all heirs including spouse."} << false
        << true;
    QTest::newRow("Hanafi grandfather excludes a brother")
        << In{.mode = kGlobal, .madhhab = Madhhab::hanafi, .paternalGrandfather = true, .fullBrothers = 1}
        << QStringList{"paternalGrandfather ×1 100.00% none | " + kGrandfatherResidue}
        << QStringList{"fullBrother: Excluded by paternal grandfather (Ḥanafī school)"}
        << QStringList{"Hanafi rule applied: grandfather excludes siblings."} << false << false;
    // Outside the Ḥanafī school the grandfather takes the whole residue first; the brother, a
    // residuary left with nothing, is listed nowhere.
    QTest::newRow("Shafii grandfather takes the residue before a brother")
        << In{.mode = kGlobal, .madhhab = Madhhab::shafii, .paternalGrandfather = true, .fullBrothers = 1}
        << QStringList{"paternalGrandfather ×1 100.00% none | " + kGrandfatherResidue} << none << none << false
        << false;
    // Ḥimāriyya: the fixed shares use up the estate; the full brother, a residuary with nothing
    // left to take, is not listed.
    QTest::newRow("full brother with nothing left")
        << In{.mode = kGlobal,
              .madhhab = Madhhab::hanbali,
              .sex = kFemale,
              .husband = true,
              .mother = true,
              .fullBrothers = 1,
              .maternalHalfBrothers = 2}
        << QStringList{"husband ×1 50.00% none | Husband · 1/2 (no descendants) · Qur'an 4:12",
                       "mother ×1 16.67% none | Mother · 1/6 (with descendants or ≥2 siblings) · Qur'an 4:11",
                       "maternalHalfBrother ×2 33.33% none | " + kHalfSiblingsRule}
        << none << none << false << false;
    // Parents and two daughters take the whole estate: the father's sixth gains no residue.
    QTest::newRow("father with nothing left over")
        << In{.mode = kIndonesia, .father = true, .mother = true, .daughters = 2}
        << QStringList{"father ×1 16.67% none | Father · 1/6 (with descendants) · Qur'an 4:11",
                       "mother ×1 16.67% none | Mother · 1/6 (with descendants or ≥2 siblings) · Qur'an 4:11",
                       "daughter ×2 66.67% none | Multiple daughters · 2/3 (combined) · Qur'an 4:11"}
        << none << none << false << false;
    QTest::newRow("father excludes the grandfather")
        << In{.mode = kIndonesia, .father = true, .paternalGrandfather = true, .sons = 1}
        << QStringList{"father ×1 16.67% none | Father · 1/6 (with descendants) · Qur'an 4:11",
                       "son ×1 83.33% none | " + kSonRule}
        << QStringList{"paternalGrandfather: Excluded by surviving father"} << none << false << false;
    QTest::newRow("full sister residuary beside a daughter")
        << In{.mode = kGlobal, .madhhab = Madhhab::maliki, .daughters = 1, .fullSisters = 1, .maternalHalfBrothers = 1}
        << QStringList{"daughter ×1 50.00% none | Single daughter · 1/2 · Qur'an 4:11",
                       "fullSister ×1 50.00% none | Full sister(s) · residuary alongside daughter(s) · Qur'an 4:176"}
        << QStringList{"maternalHalfBrother: Maternal half-siblings excluded by descendants"} << none << false << false;
    QTest::newRow("Indonesian radd to mother and maternal half-siblings")
        << In{.mode = kIndonesia, .mother = true, .maternalHalfBrothers = 1, .maternalHalfSisters = 1}
        << QStringList{"mother ×1 33.33% none | Mother · 1/6 (with descendants or ≥2 siblings) · Qur'an 4:11 · +radd",
                       "maternalHalfBrother ×1 33.33% none | " + kHalfSiblingsRule + " · +radd",
                       "maternalHalfSister ×1 33.33% none | " + kHalfSiblingsRule + " · +radd"}
        << none << QStringList{kKhiNote} << false << true;
    QTest::newRow("full sister and paternal half-sister")
        << In{.mode = kIndonesia, .fullSisters = 1, .paternalHalfSisters = 1}
        << QStringList{"fullSister ×1 50.00% none | Single full sister · 1/2 · Qur'an 4:176",
                       "paternalHalfSister ×1 50.00% none | Single paternal half-sister · 1/2 · classical"}
        << none << none << false << false;
    QTest::newRow("two grandmothers and a son")
        << In{.mode = kIndonesia, .paternalGrandmother = true, .maternalGrandmother = true, .sons = 1}
        << QStringList{"paternalGrandmother ×1 8.33% none | " + kGrandmotherRule,
                       "maternalGrandmother ×1 8.33% none | " + kGrandmotherRule, "son ×1 83.33% none | " + kSonRule}
        << none << none << false << false;
    QTest::newRow("no heir, Indonesian") << In{.mode = kIndonesia, .estate = 500}
                                         << QStringList{"bayuAlMal ×1 100.00% 500.00 | " + kNoHeirRule} << none
                                         << QStringList{kKhiNote} << false << true;
    QTest::newRow("no heir, Maliki")
        << In{.mode = kGlobal, .madhhab = Madhhab::maliki}
        << QStringList{"bayuAlMal ×1 100.00% none | Surplus to Bayt al-Māl (Mālikī school does not apply radd)"} << none
        << none << false << false;
  }

  void workedCases() {
    QFETCH(InheritanceInput, input);
    QFETCH(QStringList, shares);
    QFETCH(QStringList, exclusions);
    QFETCH(QStringList, notes);
    QFETCH(bool, awl);
    QFETCH(bool, radd);
    const InheritanceResult result = InheritanceEngine::compute(input);
    QCOMPARE(shareLines(result), shares);
    QCOMPARE(exclusionLines(result), exclusions);
    QCOMPARE(noteLines(result), notes);
    QCOMPARE(result.awlApplied, awl);
    QCOMPARE(result.raddApplied, radd);
    QCOMPARE(result.input, input);
  }

  // Random inputs within the screen's limits, both modes and every school, against an exact
  // rational evaluation of the same rules: the binary64 tolerances never change a decision.
  void agreesWithExactEvaluation() {
    std::mt19937 rng(20261214);
    for (int i = 0; i < 100000; ++i) {
      const In input = randomInput(rng);
      const InheritanceResult result = InheritanceEngine::compute(input);

      double total = 0;
      std::set<HeirRole> roles;
      int previous = -1;
      for (const auto& s : result.shares) {
        total += s.fraction;
        CHECK_RESULT(result, roles.insert(s.role).second);
        CHECK_RESULT(result, static_cast<int>(s.role) > previous);  // the declared order of the roles
        previous = static_cast<int>(s.role);
        CHECK_RESULT(result, s.fraction >= 0 && s.fraction <= 1);
        CHECK_RESULT(result, s.amount.has_value() == (input.estate > 0));
        CHECK_RESULT(result, !s.amount || *s.amount == input.estate * s.fraction);
      }
      CHECK_RESULT(result, std::fabs(total - 1) <= 1e-9);
      for (const auto& e : result.exclusions) CHECK_RESULT(result, !roles.contains(e.role));

      exact::Evaluation reference;
      try {
        reference = exact::evaluate(input);
      } catch (const std::exception& error) {
        QFAIL(qPrintable(QString::fromUtf8(error.what()) + QStringLiteral(" for ") +
                         QString::fromStdString(describe(input))));
      }
      CHECK_RESULT(result, result.awlApplied == reference.awlApplied);
      CHECK_RESULT(result, result.raddApplied == reference.raddApplied);
      CHECK_RESULT(result, result.shares.size() == reference.shares.size());
      for (const auto& s : result.shares) {
        const auto it = reference.shares.find(s.role);
        CHECK_RESULT(result, it != reference.shares.end());
        CHECK_RESULT(result, std::fabs(s.fraction - it->second.toDouble()) <= 1e-12);
      }
      if (reference.awlTotal) {
        const QString note = QStringLiteral("'Awl applied: fixed shares total %1% — scaled down proportionally.")
                                 .arg(QString::fromStdString(exact::percentText(*reference.awlTotal)));
        CHECK_RESULT(result, noteLines(result).contains(note));
      }
    }
  }

  void negativeCountReadsAsAbsent_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    for (int f = 0; f < int(std::size(kCountFields)); ++f) {
      QTest::addRow("%s -1", kCountFields[f].name) << f << -1;
      QTest::addRow("%s minimum", kCountFields[f].name) << f << INT_MIN;
    }
  }

  void negativeCountReadsAsAbsent() {
    QFETCH(int, field);
    QFETCH(int, value);
    // A small family: any count read as present would change its shares.
    const In absent{.mode = kIndonesia, .estate = 900, .mother = true, .maternalGrandmother = true};
    In negative = absent;
    negative.*kCountFields[field].member = value;
    const InheritanceResult result = InheritanceEngine::compute(negative);
    compareOutcome(result, InheritanceEngine::compute(absent));
    QCOMPARE(result.input, negative);
  }

  // Far beyond the screen's limits the arithmetic must neither wrap nor lose the whole.
  void hugeCountsStayFinite_data() {
    QTest::addColumn<InheritanceInput>("input");
    const int big = std::numeric_limits<int>::max();
    const In everyone{.wives = big,
                      .husband = true,
                      .father = true,
                      .mother = true,
                      .paternalGrandfather = true,
                      .paternalGrandmother = true,
                      .maternalGrandmother = true,
                      .sons = big,
                      .daughters = big,
                      .fullBrothers = big,
                      .fullSisters = big,
                      .paternalHalfBrothers = big,
                      .paternalHalfSisters = big,
                      .maternalHalfBrothers = big,
                      .maternalHalfSisters = big};
    In siblingsOnly = everyone;
    siblingsOnly.father = siblingsOnly.paternalGrandfather = false;
    siblingsOnly.sons = siblingsOnly.daughters = 0;
    In halfSiblingsOnly = siblingsOnly;
    halfSiblingsOnly.fullBrothers = halfSiblingsOnly.fullSisters = 0;
    In daughtersAndSisters = siblingsOnly;
    daughtersAndSisters.daughters = big;
    daughtersAndSisters.fullBrothers = 0;
    for (const auto mode : {kGlobal, kIndonesia}) {
      for (const auto sex : {DeceasedSex::male, kFemale}) {
        for (const auto& [family, base] :
             {std::pair{"everyone", everyone}, std::pair{"siblings", siblingsOnly},
              std::pair{"half-siblings", halfSiblingsOnly}, std::pair{"daughters and sisters", daughtersAndSisters}}) {
          In in = base;
          in.mode = mode;
          in.madhhab = mode == kGlobal ? std::optional(Madhhab::hanbali) : std::nullopt;
          in.sex = sex;
          in.estate = 1e6;
          QTest::addRow("%s, %s, %s", family, mode == kGlobal ? "global" : "KHI", sex == kFemale ? "female" : "male")
              << in;
        }
      }
    }
  }

  void hugeCountsStayFinite() {
    QFETCH(InheritanceInput, input);
    const InheritanceResult result = InheritanceEngine::compute(input);
    QVERIFY(!result.shares.empty());
    double total = 0;
    for (const auto& s : result.shares) {
      QVERIFY2(std::isfinite(s.fraction) && s.fraction >= 0 && s.fraction <= 1,
               qPrintable(QString::fromStdString(describe(s))));
      QVERIFY(s.amount && std::isfinite(*s.amount));
      total += s.fraction;
    }
    QVERIFY2(std::fabs(total - 1) <= 1e-9, qPrintable(QString::number(total, 'g', 17)));
  }

  void estateWithoutAmounts_data() {
    QTest::addColumn<double>("estate");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 0.0;
    QTest::newRow("minus zero") << -0.0;
    QTest::newRow("negative") << -250.0;
  }

  void estateWithoutAmounts() {
    QFETCH(double, estate);
    const In input{.mode = kGlobal, .madhhab = Madhhab::shafii, .estate = estate, .wives = 2, .daughters = 1};
    const InheritanceResult result = InheritanceEngine::compute(input);
    QCOMPARE(result.shares.size(), std::size_t(3));  // wives, daughter, treasury
    for (const auto& s : result.shares) QVERIFY2(!s.amount, qPrintable(QString::fromStdString(describe(s))));
  }

  // The spouse input that does not fit the deceased's sex changes nothing.
  void mismatchedSpouseIgnored_data() {
    QTest::addColumn<InheritanceInput>("input");
    QTest::addColumn<InheritanceInput>("withoutSpouse");
    const In man{.mode = kIndonesia, .estate = 100, .mother = true, .daughters = 1};
    In manWithHusband = man;
    manWithHusband.husband = true;
    In woman = man;
    woman.sex = kFemale;
    In womanWithWives = woman;
    womanWithWives.wives = 3;
    QTest::newRow("husband of a man") << manWithHusband << man;
    QTest::newRow("wives of a woman") << womanWithWives << woman;
  }

  void mismatchedSpouseIgnored() {
    QFETCH(InheritanceInput, input);
    QFETCH(InheritanceInput, withoutSpouse);
    compareOutcome(InheritanceEngine::compute(input), InheritanceEngine::compute(withoutSpouse));
  }

  // Indonesian mode consults no school, even when the input carries one: no Ḥanafī grandfather
  // rule, KHI radd (spouse excluded) also for Mālikī, Shāfiʿī and Jaʿfarī.
  void indonesianModeIgnoresSchool_data() {
    QTest::addColumn<InheritanceInput>("input");
    const In families[] = {
        {.mode = kIndonesia, .paternalGrandfather = true, .fullBrothers = 2, .fullSisters = 1},
        {.mode = kIndonesia, .wives = 1, .daughters = 1},
        {.mode = kIndonesia, .sex = kFemale, .husband = true, .mother = true},
        {.mode = kIndonesia},
    };
    for (int f = 0; f < int(std::size(families)); ++f) {
      for (int school = 0; school < 5; ++school) {
        In in = families[f];
        in.madhhab = static_cast<Madhhab>(school);
        QTest::addRow("family %d, %s", f, describe(*in.madhhab).c_str()) << in;
      }
    }
  }

  void indonesianModeIgnoresSchool() {
    QFETCH(InheritanceInput, input);
    In withoutSchool = input;
    withoutSchool.madhhab.reset();
    compareOutcome(InheritanceEngine::compute(input), InheritanceEngine::compute(withoutSchool));
  }
};

QTEST_GUILESS_MAIN(TestInheritanceEngine)
#include "tst_inheritance_engine.moc"
