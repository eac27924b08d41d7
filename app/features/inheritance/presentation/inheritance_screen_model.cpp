/*
 * Keeps what the user enters about an estate and its heirs, and turns both the input and the
 * engine's answer into rows ready for display. Edits land in _values, while the chosen school
 * stays apart as an index until input() joins the two. compute() runs the engine and stores the
 * result; later edits leave the shown result alone until compute() runs again. Labels are
 * translated while rows are built, so a language change has to rebuild the input rows and the
 * result.
 */
#include "app/features/inheritance/presentation/inheritance_screen_model.h"

#include "app/core/time/number_format.h"
#include "app/core/util/outside_pages.h"
#include "app/domain/inheritance/inheritance_references.h"
#include "app/features/inheritance/data/inheritance_engine.h"
#include "app/features/inheritance/data/percent_text.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/bidi_text.h"

#include <array>
#include <cmath>
#include <variant>

namespace {

QString interfaceLanguage() { return LocalizationScope::instance()->language(); }

// One row of the input's relatives, in the order the screen lists them.
struct HeirField {
  // The key by which setCount and setSwitch find a row; rebuildInput hands the same string out
  // with the row.
  const char* field;
  const char* headerKey;  // the group's label when the row opens a group
  const char* labelKey;
  // The alternative held here decides the kind of row: an int member makes a counter, a bool
  // member a switch. countOf and switchOf each accept just their own kind.
  std::variant<int InheritanceInput::*, bool InheritanceInput::*> member;
  // Upper bound that setCount clamps to. Switch rows keep the default here, but rebuildInput
  // replaces it with 1.
  int maximum = 20;
};

using In = InheritanceInput;
// Both spouse rows carry the group header because rebuildInput leaves one of them out, and the
// other must still open the group. In the other groups the header sits on the first row, so it has
// to move along if the rows are reordered.
const std::array<HeirField, 15> kHeirFields{{
    {"wives", "inheritanceHeirsSpouse", "inheritanceWives", &In::wives, 4},
    {"husband", "inheritanceHeirsSpouse", "inheritanceHusband", &In::husband},
    {"father", "inheritanceHeirsParents", "inheritanceFather", &In::father},
    {"mother", nullptr, "inheritanceMother", &In::mother},
    {"paternalGrandfather", nullptr, "inheritancePaternalGrandfather", &In::paternalGrandfather},
    {"paternalGrandmother", nullptr, "inheritancePaternalGrandmother", &In::paternalGrandmother},
    {"maternalGrandmother", nullptr, "inheritanceMaternalGrandmother", &In::maternalGrandmother},
    {"sons", "inheritanceHeirsChildren", "inheritanceSons", &In::sons},
    {"daughters", nullptr, "inheritanceDaughters", &In::daughters},
    {"fullBrothers", "inheritanceHeirsFullSiblings", "inheritanceFullBrothers", &In::fullBrothers},
    {"fullSisters", nullptr, "inheritanceFullSisters", &In::fullSisters},
    {"paternalHalfBrothers", "inheritanceHeirsPaternalHalf", "inheritancePHalfBrothers", &In::paternalHalfBrothers},
    {"paternalHalfSisters", nullptr, "inheritancePHalfSisters", &In::paternalHalfSisters},
    {"maternalHalfBrothers", "inheritanceHeirsMaternalHalf", "inheritanceMHalfBrothers", &In::maternalHalfBrothers},
    {"maternalHalfSisters", nullptr, "inheritanceMHalfSisters", &In::maternalHalfSisters},
}};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown name.
const HeirField* heirField(const QString& field) {
  for (const HeirField& f : kHeirFields) {
    if (field == QLatin1String(f.field)) return &f;
  }
  return nullptr;
}

// The group's word and, for a share, the word for one and whether two or more carry a count.
struct RoleWords {
  // Used for two or more persons, and by roleLabel for excluded groups, which carry no count.
  const char* group;
  const char* one;
  bool counted;
};
// Sibling roles repeat the group word as the word for one, so a single full brother is labelled
// with the group word and no number. The treasury breaks out to the final return, which also
// covers a value outside the enum.
RoleWords wordsOf(HeirRole role) {
  switch (role) {
    case HeirRole::husband: return {"inheritanceHusband", "inheritanceHusband", false};
    case HeirRole::wife: return {"inheritanceWives", "inheritanceWifeOne", true};
    case HeirRole::father: return {"inheritanceFather", "inheritanceFather", false};
    case HeirRole::mother: return {"inheritanceMother", "inheritanceMother", false};
    case HeirRole::paternalGrandfather:
      return {"inheritancePaternalGrandfather", "inheritancePaternalGrandfather", false};
    case HeirRole::paternalGrandmother:
      return {"inheritancePaternalGrandmother", "inheritancePaternalGrandmother", false};
    case HeirRole::maternalGrandmother:
      return {"inheritanceMaternalGrandmother", "inheritanceMaternalGrandmother", false};
    case HeirRole::son: return {"inheritanceSons", "inheritanceSonOne", true};
    case HeirRole::daughter: return {"inheritanceDaughters", "inheritanceDaughterOne", true};
    case HeirRole::fullBrother: return {"inheritanceFullBrothers", "inheritanceFullBrothers", true};
    case HeirRole::fullSister: return {"inheritanceFullSisters", "inheritanceFullSisters", true};
    case HeirRole::paternalHalfBrother: return {"inheritancePHalfBrothers", "inheritancePHalfBrothers", true};
    case HeirRole::paternalHalfSister: return {"inheritancePHalfSisters", "inheritancePHalfSisters", true};
    case HeirRole::maternalHalfBrother: return {"inheritanceMHalfBrothers", "inheritanceMHalfBrothers", true};
    case HeirRole::maternalHalfSister: return {"inheritanceMHalfSisters", "inheritanceMHalfSisters", true};
    case HeirRole::bayuAlMal: break;
  }
  return {"inheritanceBaytAlMal", "inheritanceBaytAlMal", false};
}

// The position in this table is the school index: madhhabNames lists the names in this order,
// setMadhhab checks against its size and input() looks the school up by it. Reordering it changes
// what a stored index means.
constexpr std::array<Madhhab, 5> kSchools{Madhhab::hanafi, Madhhab::maliki, Madhhab::shafii, Madhhab::hanbali,
                                          Madhhab::jafari};

}  // namespace

namespace inheritance_view::detail {

QString format(const QString& digits) { return groupDigits(digits); }

// A missing amount is formatted as 0, so rebuildResult calls this only when the computed estate is
// positive and leaves the text empty otherwise.
QString formatMoney(std::optional<double> amount) { return groupedNumber(amount.value_or(0), 0); }

// A count below 2 takes the word for one. Three daughters give the group word followed by " (3)",
// while one daughter gives the singular word alone.
QString heirLabel(const InheritanceShare& share, const QString& language) {
  const AppLocalizations texts(language);
  const RoleWords words = wordsOf(share.role);
  if (share.count < 2) return texts.t(words.one);
  const QString group = texts.t(words.group);
  return words.counted ? group + QStringLiteral(" (") + QString::number(share.count) + u')' : group;
}

QString roleLabel(HeirRole role, const QString& language) { return AppLocalizations(language).t(wordsOf(role).group); }

// Keeps the ASCII digits and drops every other character, so separators from an earlier formatting
// vanish before the digits are grouped again. Typing "12a3" leaves the digits "123" and the value
// 123.
EstateEdit onChanged(const QString& text) {
  EstateEdit edit;
  edit.digits.reserve(text.size());
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') edit.digits += c;
  }
  if (!edit.digits.isEmpty()) {
    // Digits beyond the range of a double read as infinity: no amounts, like an empty estate.
    const double value = edit.digits.toDouble();
    // A text of 400 digits overflows to infinity and is stored as 0, yet its digits still appear
    // in edit.shown.
    edit.value = std::isfinite(value) ? value : 0;
  }
  edit.shown = format(edit.digits);
  return edit;
}

}  // namespace inheritance_view::detail

using namespace inheritance_view;

InheritanceScreenModel::InheritanceScreenModel(QObject* parent)
    : InheritanceScreenModel(StateContainer::instance(), parent) {}

// In each list the first function gives the value that stands for a row, and the named functions
// give its columns. Notes and exclusions use their position for this, since two of them may have
// the same text.
InheritanceScreenModel::InheritanceScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _heirRows(
          this, [](const HeirRow& r) { return r.field; },
          {{"field", [](const HeirRow& r) { return r.field; }},
           {"header", [](const HeirRow& r) { return r.header; }},
           {"label", [](const HeirRow& r) { return r.label; }},
           {"kind", [](const HeirRow& r) { return r.isSwitch ? QStringLiteral("switch") : QStringLiteral("count"); }},
           {"value", [](const HeirRow& r) { return r.value; }},
           {"maximum", [](const HeirRow& r) { return r.maximum; }}}),
      _references(this, [](const Reference& r) { return r.address; },
                  {{"label", [](const Reference& r) { return r.label; }},
                   {"address", [](const Reference& r) { return r.address; }}}),
      _shares(this, [](const ShareLine& s) { return qint64(s.role); },
              {{"label", [](const ShareLine& s) { return s.label; }},
               {"percent", [](const ShareLine& s) { return s.percent; }},
               {"amount", [](const ShareLine& s) { return s.amount; }},
               {"rule", [](const ShareLine& s) { return s.rule; }}}),
      _notes(this, [](const TextLine& l) { return qint64(l.index); },
             {{"text", [](const TextLine& l) { return l.text; }}}),
      _exclusions(this, [](const TextLine& l) { return qint64(l.index); },
                  {{"text", [](const TextLine& l) { return l.text; }}}) {
  // InheritanceInput starts in global mode, so this must come before the first rebuildInput(),
  // which picks the references by mode.
  _values.mode = InheritanceMode::indonesia;
  // Passing this as the context object ends the connection when the model is destroyed, so the
  // lambda cannot run on a dead object.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] {
    rebuildInput();
    rebuildResult();
  });
  rebuildInput();
}

// Any text other than "global" selects the Indonesian mode. _values.mode is written first because
// rebuildInput() reads it from there.
void InheritanceScreenModel::setMode(const QString& mode) {
  const bool global = mode == u"global";
  _values.mode = global ? InheritanceMode::global : InheritanceMode::indonesia;
  if (_mode.set(global ? QStringLiteral("global") : QStringLiteral("indonesia"))) rebuildInput();
}

// An index outside the school table is ignored, which keeps the lookup in input() within bounds.
// No rebuild follows, as neither the heir rows nor the references depend on the school.
void InheritanceScreenModel::setMadhhab(int index) {
  if (index >= 0 && index < int(kSchools.size())) _madhhab.set(index);
}

QStringList InheritanceScreenModel::madhhabNames() const {
  QStringList names;
  for (Madhhab m : kSchools) names << madhhabDisplayName(m);
  return names;
}

// The sex decides which spouse row is listed, hence the rebuild. The count or switch of the hidden
// spouse stays in _values.
void InheritanceScreenModel::setFemale(bool female) {
  _values.sex = female ? DeceasedSex::female : DeceasedSex::male;
  if (_female.set(female)) rebuildInput();
}

// Returns the regrouped text so that the caller can put it back into the field. The amounts
// already on show keep the estate they were computed with.
QString InheritanceScreenModel::editEstate(const QString& text) {
  const detail::EstateEdit edit = detail::onChanged(text);
  _estateText.set(edit.shown);
  _estate.set(edit.value);
  _values.estate = edit.value;
  return edit.shown;
}

// Returns a pointer into _values, or null when the field is unknown or is a switch.
int* InheritanceScreenModel::countOf(const QString& field) {
  const HeirField* f = heirField(field);
  if (!f) return nullptr;
  const auto* member = std::get_if<int InheritanceInput::*>(&f->member);
  // Here member points to a pointer-to-member: the inner star fetches it from the variant, and .*
  // then applies it to _values.
  return member ? &(_values.**member) : nullptr;
}

bool* InheritanceScreenModel::switchOf(const QString& field) {
  const HeirField* f = heirField(field);
  if (!f) return nullptr;
  const auto* member = std::get_if<bool InheritanceInput::*>(&f->member);
  return member ? &(_values.**member) : nullptr;
}

// The value is clamped to the row's own range: 7 wives become 4, and a negative count becomes 0.
// The second heirField lookup cannot give null, because countOf has already found the same field.
void InheritanceScreenModel::setCount(const QString& field, int value) {
  int* count = countOf(field);
  if (!count) return;
  *count = std::clamp(value, 0, heirField(field)->maximum);
  rebuildInput();
}

// Unknown names and counter fields give a null flag and change nothing.
void InheritanceScreenModel::setSwitch(const QString& field, bool on) {
  bool* flag = switchOf(field);
  if (!flag) return;
  *flag = on;
  rebuildInput();
}

// Works on a copy, so clearing the unused spouse does not touch _values. With 2 wives entered and
// the sex changed to female, the engine gets 0 wives, and a change back to male shows 2 again.
InheritanceInput InheritanceScreenModel::input() const {
  InheritanceInput in = _values;
  // The school is handed over in global mode only; the Indonesian rules consult none.
  in.madhhab = in.mode == InheritanceMode::global ? std::optional(kSchools[std::size_t(_madhhab.get())]) : std::nullopt;
  // Only the spouse that fits the sex is used; the other keeps its value for a change back.
  if (in.sex == DeceasedSex::male) {
    in.husband = false;
  } else {
    in.wives = 0;
  }
  return in;
}

// The result carries the input it was computed from, and rebuildResult() relies on that copy
// instead of the current entries.
void InheritanceScreenModel::compute() {
  _result = InheritanceEngine::compute(input());
  rebuildResult();
}

void InheritanceScreenModel::openReference(const QString& address) const { openOutsidePage(QUrl(address)); }

// Builds the list anew from the field table and _values, so it has to run after a change to the
// mode, sex, a count or a switch, and after a language change.
void InheritanceScreenModel::rebuildInput() {
  const AppLocalizations texts(interfaceLanguage());
  const bool female = _values.sex == DeceasedSex::female;
  std::vector<HeirRow> rows;
  for (const HeirField& f : kHeirFields) {
    const QLatin1String field(f.field);
    if (field == QLatin1String("wives") && female) continue;
    if (field == QLatin1String("husband") && !female) continue;
    HeirRow row{field, f.headerKey ? texts.t(f.headerKey) : QString(), texts.t(f.labelKey), false, 0, f.maximum};
    // A switch travels as 0 or 1 in the same value column that counters use, with 1 as its
    // maximum.
    if (const auto* member = std::get_if<bool InheritanceInput::*>(&f.member)) {
      row.isSwitch = true;
      row.value = _values.**member ? 1 : 0;
      row.maximum = 1;
    } else {
      row.value = _values.*std::get<int InheritanceInput::*>(f.member);
    }
    rows.push_back(std::move(row));
  }
  _heirRows.set(rows);

  // References are tagged by mode, and just those for the selected mode are listed.
  const bool indonesia = _values.mode == InheritanceMode::indonesia;
  std::vector<Reference> references;
  for (const InheritanceReference& r : inheritanceReferences()) {
    if (r.indonesia == indonesia) references.push_back({texts.t(r.labelKey), r.address.toString()});
  }
  _references.set(references);
}

// Does nothing before the first compute(), so a language change with no result yet is harmless.
// Later calls translate the stored result again without running the engine.
void InheritanceScreenModel::rebuildResult() {
  if (!_result) return;
  const QString language = interfaceLanguage();
  const AppLocalizations texts(language);
  // Taken from the computed input, not from _values: an estate typed afterwards must not make
  // amounts appear for shares that were computed without one.
  const bool withAmounts = _result->input.estate > 0;
  // The engine's rules, notes and reasons are English: in a right-to-left interface each stays one
  // left-to-right run, its punctuation in place.
  const bool rightToLeft = language == u"ar";
  const auto english = [rightToLeft](const QString& text) { return rightToLeft ? bidi::isolateLtr(text) : text; };
  std::vector<ShareLine> shares;
  for (const InheritanceShare& share : _result->shares) {
    shares.push_back({int(share.role), detail::heirLabel(share, language), percentText(share.fraction) + u'%',
                      withAmounts ? detail::formatMoney(share.amount) : QString(), english(share.rule)});
  }
  _shares.set(shares);
  std::vector<TextLine> notes;
  // The size is read before the new element goes in, so the lines are numbered 0, 1, 2 and so on.
  for (const QString& note : _result->notes) notes.push_back({int(notes.size()), english(note)});
  _notes.set(notes);
  std::vector<TextLine> exclusions;
  // The translated role label stays outside the isolated run; only the English reason is wrapped
  // for a right-to-left interface.
  for (const InheritanceExclusion& e : _result->exclusions) {
    exclusions.push_back({int(exclusions.size()), QStringLiteral("• ") + detail::roleLabel(e.role, language) +
                                                      QStringLiteral(" — ") + english(e.reason)});
  }
  _exclusions.set(exclusions);
  _awlApplied.set(_result->awlApplied);
  _raddApplied.set(_result->raddApplied);
  // The warning follows the mode the result was computed in, so it still fits the shares after the
  // user has switched modes.
  _resultWarning.set(texts.t(_result->input.mode == InheritanceMode::indonesia
                                 ? QStringLiteral("inheritanceWarningIndonesia")
                                 : QStringLiteral("inheritanceWarningGlobal")));
}
