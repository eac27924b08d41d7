// Locations from outside: notification payloads, announcement links and in-app links.
#include "app/core/routing/notification_tap.h"
#include "app/core/routing/route_table.h"
#include "tests/fuzz/fuzz_support.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QString text = QString::fromUtf8(fuzz::bytes(data, size));
  if (const auto stack = RouteTable::resolve(text)) {
    fuzz::check(!stack->empty(), "a resolved location has a screen");
    for (const auto& entry : *stack) (void)entry.toVariant();
  }
  (void)RouteTable::wholeNumber(text);
  const bool safe = isAnnouncementLink(text);
  int routed = 0;
  routeNotificationTap(
      text,
      [&](const QString& location) {
        ++routed;
        fuzz::check(location.startsWith(QLatin1Char('/')), "taps go to in-app locations");
      },
      [&](const QUrl& url) {
        ++routed;
        fuzz::check(safe && url.scheme() == QLatin1String("https"), "only safe links open outside");
      });
  fuzz::check(routed == 1, "every tap goes somewhere once");
  return 0;
}
