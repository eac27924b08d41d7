#include "app/core/routing/notification_tap.h"

namespace {
// "%2e%2E", "%2F" and the like are decoded (repeatedly, so double encoding does not hide them)
// before looking for a parent step or an empty segment.
bool isSafeInAppLocation(const QString& text) {
  QString decoded = text;
  for (int i = 0; i < 4; ++i) {
    const QString next = QUrl::fromPercentEncoding(decoded.toUtf8());
    if (next == decoded) break;
    decoded = next;
  }
  return !decoded.contains(QStringLiteral("..")) && !decoded.contains(QStringLiteral("//"));
}
}  // namespace

bool isAnnouncementLink(const QString& text, const QString& webHost) {
  if (text.startsWith(u'/')) return isSafeInAppLocation(text);
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && url.scheme() == u"https" && !webHost.isEmpty() && url.host() == webHost &&
         url.userInfo().isEmpty();
}

void routeNotificationTap(const QString& payload, const std::function<void(const QString&)>& go,
                          const std::function<void(const QUrl&)>& openExternally, const QString& webHost) {
  if (payload.startsWith(u'/') && isAnnouncementLink(payload, webHost)) {
    go(payload);
  } else if (payload.startsWith(QStringLiteral("https://")) && isAnnouncementLink(payload, webHost)) {
    openExternally(QUrl(payload, QUrl::StrictMode));
  } else {
    go(QStringLiteral("/home"));
  }
}
