#include "app/core/routing/notification_tap.h"

#include <algorithm>
#include <utility>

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

void NotificationTapSource::deliver(const QString& payload) {
  emit arrived(payload);
  if (_listeners > 0) {
    emit tapped(payload);
  } else if (!_everListened) {
    _pending = payload;  // the tap that launched the program, kept for the first listener
  }                      // later taps while no shell is on screen are not routed
}

std::optional<QString> NotificationTapSource::listen() {
  ++_listeners;
  _everListened = true;
  return std::exchange(_pending, std::nullopt);
}

void NotificationTapSource::stopListening() { _listeners = std::max(0, _listeners - 1); }

Provider<std::shared_ptr<NotificationTapSource>> notificationTapSourceProvider(
    "notificationTapSource",
    [](Ref<std::shared_ptr<NotificationTapSource>>&) { return std::make_shared<NotificationTapSource>(); });
