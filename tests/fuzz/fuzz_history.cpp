// The history document, as the server sends it.
#include "app/domain/history/history_event.h"
#include "tests/fuzz/fuzz_documents.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const auto document = fuzz::acceptedDocument(fuzz::bytes(data, size));
  if (!document) return 0;
  const HistoryEvents events = parseHistory(document);
  for (const auto& e : events) {
    fuzz::check(e.m >= 1 && e.m <= 12 && e.d >= 1 && e.d <= 30 && e.yearAH != 0, "accepted events are sane");
    for (const char* language : {"en", "id", "ar"}) {
      (void)historyYearLabel(e, QString::fromLatin1(language));
      (void)historyDateLabel(e, QString::fromLatin1(language));
    }
    (void)eventsOn(events, e.m, e.d);
  }
  return 0;
}
