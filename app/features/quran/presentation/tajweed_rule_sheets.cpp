/*
 * Static calls give QML the colour, names and texts of a tajweed class and open its sheet,
 * forwarding to the shared tables and to Sheets.
 */
#include "app/features/quran/presentation/tajweed_rule_sheets.h"

#include "app/features/quran/presentation/tajweed_rules.h"
#include "app/features/quran/presentation/tajweed_spans.h"
#include "app/shared_ui/sheets.h"

QColor TajweedRules::colorFor(const QString& ruleClass, bool dark) {
  // The colour tables are searched by exact lower-case name, so "Ghunnah" has to become "ghunnah"
  // first.
  return tajweed_detail::colorFor(ruleClass.toLower(), dark);
}

QString TajweedRules::ruleLabel(const QString& ruleClass, const QString& languageCode) {
  return tajweedRuleLabel(ruleClass, languageCode);
}

QVariantMap TajweedRules::sheetTexts(const QString& ruleClass, const QString& languageCode) {
  const TajweedRuleSheetTexts t = tajweedRuleSheetTexts(ruleClass, languageCode);
  // Made from the class itself, so an unknown class has a kicker too: "madda_normal" becomes
  // "MADDA NORMAL".
  QString kicker = ruleClass.toUpper();
  kicker.replace(QLatin1Char('_'), QLatin1Char(' '));
  return {{QStringLiteral("name"), t.name},
          {QStringLiteral("description"), t.description},
          {QStringLiteral("arabic"), t.arabic},
          {QStringLiteral("kicker"), kicker}};
}

QJSValue TajweedRules::showTajweedRuleSheet(QQuickItem* context, const QString& ruleClass, bool dark) {
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  // Without an item that belongs to a QML engine the result is undefined, not a promise to chain
  // on.
  if (!engine) return {};
  QJSValue props = engine->newObject();
  props.setProperty(QStringLiteral("ruleClass"), ruleClass);
  props.setProperty(QStringLiteral("dark"), dark);
  return Sheets::openSheet(context, QStringLiteral("qrc:/Tavrel/features/quran/presentation/TajweedRuleSheet.qml"),
                           props);
}
