// The document of officially announced month starts, as the server sends it.
#include "app/core/hijri/official_months.h"
#include "tests/fuzz/fuzz_documents.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const auto document = fuzz::acceptedDocument(fuzz::bytes(data, size));
  if (!document) return 0;
  for (const char* country : {"id", "sa", "my"}) {
    const auto starts = parseOfficialMonths(document, QString::fromLatin1(country));
    for (const auto& s : starts) fuzz::check(s.m >= 1 && s.m <= 12 && s.start.isValid(), "accepted starts are sane");
    (void)hijriAdjustments(starts);
  }
  return 0;
}
