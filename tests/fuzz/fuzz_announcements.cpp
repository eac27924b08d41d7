// The announcements document from the API server: read item by item, then every occurrence in a
// week's window and the platform and version rules. Occurrences lie inside the window, in order.
#include "app/domain/notifications/announcements.h"
#include "tests/fuzz/fuzz_documents.h"
#include "tests/fuzz/fuzz_support.h"

#include <QTimeZone>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const auto document = fuzz::acceptedDocument(fuzz::bytes(data, size));
  const std::vector<Announcement> items = parseAnnouncements(document);
  if (!document) fuzz::check(items.empty(), "nothing from a refused document");

  static const QTimeZone zone("Asia/Jakarta");
  const QDateTime start(QDate(2027, 3, 1), QTime(9, 0), zone);
  const OccurrenceWindow window{.end = start.addDays(8), .start = start};
  const auto occurrences = announcementOccurrences(items, window, zone);
  for (const AnnouncementOccurrence& o : occurrences) {
    fuzz::check(o.at > window.start && o.at < window.end, "an occurrence lies inside the window");
  }
  fuzz::check(
      std::is_sorted(occurrences.begin(), occurrences.end(), [](const auto& a, const auto& b) { return a.at < b.at; }),
      "occurrences in order");
  for (const Announcement& a : items) {
    (void)announcementFits(a, QStringLiteral("1.8.3+24"), QStringLiteral("windows"));
    (void)a.firstAt(zone);
  }
  return 0;
}
