/*
 * Supplies the calculator's outside references from one static list, built on the first call and
 * handed out by reference from then on. Callers share that one vector and cannot change it.
 */
#include "app/domain/inheritance/inheritance_references.h"

const std::vector<InheritanceReference>& inheritanceReferences() {
  // Values fill the struct's fields in declaration order; labelKey and descriptionKey are both
  // strings, so swapping them would still compile.
  static const std::vector<InheritanceReference> references{
      {true, QStringLiteral("inhRefKuaCalc"), QStringLiteral("inhRefKuaCalcDesc"),
       QUrl(QStringLiteral("https://kua.kemenag.go.id/kalkulator-waris"))},
      {true, QStringLiteral("inhRefKua"), QStringLiteral("inhRefKuaDesc"),
       QUrl(QStringLiteral("https://kua.kemenag.go.id"))},
      {true, QStringLiteral("inhRefCourt"), QStringLiteral("inhRefCourtDesc"),
       QUrl(QStringLiteral("https://badilag.mahkamahagung.go.id/kalkulator-waris"))},
      {false, QStringLiteral("inhRefGlobal"), QStringLiteral("inhRefGlobalDesc"),
       QUrl(QStringLiteral("https://inheritance.ilmsummit.org/projects/inheritance/home.aspx"))},
      {false, QStringLiteral("inhRefMadhhabs"), QStringLiteral("inhRefMadhhabsDesc"),
       QUrl(QStringLiteral("https://inheritance.ilmsummit.org/projects/inheritance/madhabs.aspx"))},
  };
  return references;
}
