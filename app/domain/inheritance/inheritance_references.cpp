#include "app/domain/inheritance/inheritance_references.h"

const std::vector<InheritanceReference>& inheritanceReferences() {
  static const std::vector<InheritanceReference> references{
      {true, QStringLiteral("Kantor Urusan Agama · kalkulator waris"), QStringLiteral("Indonesia (KHI) rule reference"),
       QUrl(QStringLiteral("https://kua.kemenag.go.id/kalkulator-waris"))},
      {true, QStringLiteral("Kantor Urusan Agama"), QStringLiteral("Supporting material (KHI-oriented)"),
       QUrl(QStringLiteral("https://kua.kemenag.go.id"))},
      {true, QStringLiteral("Pengadilan Agama · kalkulator waris"), QStringLiteral("Indonesia court reference"),
       QUrl(QStringLiteral("https://badilag.mahkamahagung.go.id/kalkulator-waris"))},
      {false, QStringLiteral("International inheritance calculator"), QStringLiteral("Global madhhab-based calculator"),
       QUrl(QStringLiteral("https://inheritance.ilmsummit.org/projects/inheritance/home.aspx"))},
      {false, QStringLiteral("International inheritance calculator · schools of thought"),
       QStringLiteral("Cross-madhhab differences"),
       QUrl(QStringLiteral("https://inheritance.ilmsummit.org/projects/inheritance/madhabs.aspx"))},
  };
  return references;
}
