#pragma once

#include <QHash>
#include <QString>

#include <optional>

// What a tajweed rule is called and how it is recited, in English, Indonesian and Arabic, with its
// name fully vowelled in Arabic script (none for the silent letter).
struct RuleInfo {
  QString nameEn, nameId, nameAr;
  QString descEn, descId, descAr;
  std::optional<QString> arabic;

  QString nameFor(const QString& languageCode) const;
  QString descriptionFor(const QString& languageCode) const;
};

// The 17 rules by class. The colour tables hold two more keys without an entry here: the server's
// misspelt "madda_necesssary" and "end".
const QHash<QString, RuleInfo>& tajweedRules();

// The display name of a class in a language ("id", "ar", anything else English); a class that is
// not in the table gives the class as passed. The class is lower-cased for the look-up.
QString tajweedRuleLabel(const QString& ruleClass, const QString& languageCode);

// The rule sheet's texts for a class as passed: its name, its explanation ("Unknown tajweed rule:
// <class>." for a class without an entry) and the vowelled name, if any.
struct TajweedRuleSheetTexts {
  QString name;
  QString description;
  QString arabic;
};
TajweedRuleSheetTexts tajweedRuleSheetTexts(const QString& ruleClass, const QString& languageCode);
