#pragma once

#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"
#include "app/features/inheritance/data/inheritance_model.h"

#include <QString>
#include <QStringList>

#include <optional>

// "/inheritance": the calculator's input (mode, school, sex of the deceased, estate, relatives)
// and, after `compute`, the result page's shares, notes and exclusions. Every value lives as long
// as the screen; nothing is stored.
//   InheritanceScreenModel { id: vm }
//   Repeater { model: vm.heirRows }   // field, header, label, kind ("count"/"switch"), value, maximum
//   Repeater { model: vm.shares }     // label, percent, amount, rule
class InheritanceScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // "indonesia" (the start) or "global".
  Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
  // The school chosen for the global mode, an index into `madhhabNames` (Shāfiʿī at the start).
  Q_PROPERTY(int madhhab READ madhhab WRITE setMadhhab NOTIFY madhhabChanged)
  Q_PROPERTY(QStringList madhhabNames READ madhhabNames CONSTANT)
  Q_PROPERTY(bool female READ female WRITE setFemale NOTIFY femaleChanged)
  // The estate field's text, digits grouped by ","; the estate it stands for, 0 when empty.
  Q_PROPERTY(QString estateText READ estateText NOTIFY estateTextChanged)
  Q_PROPERTY(double estate READ estate NOTIFY estateChanged)
  Q_PROPERTY(LiveListModel* heirRows READ heirRows CONSTANT)
  Q_PROPERTY(LiveListModel* references READ references CONSTANT)

  // The result of the last `compute`.
  Q_PROPERTY(bool awlApplied READ awlApplied NOTIFY awlAppliedChanged)
  Q_PROPERTY(bool raddApplied READ raddApplied NOTIFY raddAppliedChanged)
  Q_PROPERTY(LiveListModel* shares READ shares CONSTANT)
  Q_PROPERTY(LiveListModel* notes READ notes CONSTANT)
  Q_PROPERTY(LiveListModel* exclusions READ exclusions CONSTANT)
  // The mode's paragraph under the result's warning.
  Q_PROPERTY(QString resultWarning READ resultWarning NOTIFY resultWarningChanged)

 public:
  explicit InheritanceScreenModel(QObject* parent = nullptr);
  InheritanceScreenModel(StateContainer* container, QObject* parent);

  QString mode() const { return _mode; }
  void setMode(const QString& mode);
  int madhhab() const { return _madhhab; }
  void setMadhhab(int index);
  QStringList madhhabNames() const;
  bool female() const { return _female; }
  void setFemale(bool female);
  QString estateText() const { return _estateText; }
  double estate() const { return _estate; }
  LiveListModel* heirRows() const { return _heirRows.model(); }
  LiveListModel* references() const { return _references.model(); }

  bool awlApplied() const { return _awlApplied; }
  bool raddApplied() const { return _raddApplied; }
  LiveListModel* shares() const { return _shares.model(); }
  LiveListModel* notes() const { return _notes.model(); }
  LiveListModel* exclusions() const { return _exclusions.model(); }
  QString resultWarning() const { return _resultWarning; }

  // The estate field's edit: keeps the digits of `text` (typed or pasted), takes them as the
  // estate and answers the text the field must show ("1,234"); the field puts it in place, with
  // the cursor at the end, when it differs from what it holds.
  Q_INVOKABLE QString editEstate(const QString& text);
  // A stepper (`field` "wives", "sons", ...): the new count, kept within 0 and the row's maximum.
  Q_INVOKABLE void setCount(const QString& field, int value);
  // A switch (`field` "husband", "father", ...).
  Q_INVOKABLE void setSwitch(const QString& field, bool on);
  // Runs the engine on the input; the result's lists and flags follow.
  Q_INVOKABLE void compute();
  // Opens a reference of the sources box in the browser.
  Q_INVOKABLE void openReference(const QString& address) const;

  // The input as the engine receives it: the school only in the global mode.
  InheritanceInput input() const;

  struct HeirRow {
    QString field;
    QString header;  // the group's label above its first row, else empty
    QString label;
    bool isSwitch = false;
    int value = 0;
    int maximum = 0;
    bool operator==(const HeirRow&) const = default;
  };
  struct ShareLine {
    int role = 0;
    QString label, percent, amount, rule;
    bool operator==(const ShareLine&) const = default;
  };
  struct TextLine {
    int index = 0;
    QString text;
    bool operator==(const TextLine&) const = default;
  };
  struct Reference {
    QString label, address;
    bool operator==(const Reference&) const = default;
  };

 signals:
  void modeChanged();
  void madhhabChanged();
  void femaleChanged();
  void estateTextChanged();
  void estateChanged();
  void awlAppliedChanged();
  void raddAppliedChanged();
  void resultWarningChanged();

 private:
  void rebuildInput();
  void rebuildResult();
  int* countOf(const QString& field);
  bool* switchOf(const QString& field);

  InheritanceInput _values;  // every field as entered; `input()` picks what the mode and sex use
  VmValue<QString> _mode{this, &InheritanceScreenModel::modeChanged, QStringLiteral("indonesia")};
  VmValue<int> _madhhab{this, &InheritanceScreenModel::madhhabChanged, int(Madhhab::shafii)};
  VmValue<bool> _female{this, &InheritanceScreenModel::femaleChanged};
  VmValue<QString> _estateText{this, &InheritanceScreenModel::estateTextChanged};
  VmValue<double> _estate{this, &InheritanceScreenModel::estateChanged};
  LiveList<HeirRow> _heirRows;
  LiveList<Reference> _references;

  std::optional<InheritanceResult> _result;
  VmValue<bool> _awlApplied{this, &InheritanceScreenModel::awlAppliedChanged};
  VmValue<bool> _raddApplied{this, &InheritanceScreenModel::raddAppliedChanged};
  LiveList<ShareLine> _shares;
  LiveList<TextLine> _notes;
  LiveList<TextLine> _exclusions;
  VmValue<QString> _resultWarning{this, &InheritanceScreenModel::resultWarningChanged};
};

namespace inheritance_view {
namespace detail {
// The estate field's text for a digit string: grouped in threes, empty stays empty.
QString format(const QString& digits);
// An amount as a whole number, halves away from zero, grouped: 2500.5 → "2,501"; a missing
// amount is "0".
QString formatMoney(std::optional<double> amount);
// A share's label in `language`: the group's word, with " (n)" for two or more of a group that
// counts ("Daughters (3)"), the singular for one ("Daughter").
QString heirLabel(const InheritanceShare& share, const QString& language);
// An excluded group's label, without a count.
QString roleLabel(HeirRole role, const QString& language);
// The text of the estate field's edit: digits kept, the estate they stand for (0 when empty or
// beyond the range of a double), and the text shown.
struct EstateEdit {
  QString digits;
  double value = 0;
  QString shown;
};
EstateEdit onChanged(const QString& text);
}  // namespace detail
}  // namespace inheritance_view
