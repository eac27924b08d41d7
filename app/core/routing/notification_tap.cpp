/*
 * Sorts a notification payload into an in-app location, an outside link or the "/home" fallback,
 * and holds an early tap until the first listener collects it as the result of listen.
 */
#include "app/core/routing/notification_tap.h"

#include "app/core/routing/in_app_link.h"

#include <algorithm>
#include <utility>

bool isAnnouncementLink(const QString& text, const QString& webHost) {
  if (text.startsWith(u'/')) return isInAppLink(text);
  const QUrl url(text, QUrl::StrictMode);
  // The host must be equal, so a subdomain is refused. User information is refused because text
  // before an "@" can look like a host. An empty webHost lets no outside link through.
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
    // A second tap before anybody listens replaces the first, so at most one is kept.
    _pending = payload;  // the tap that launched the program, kept for the first listener
  }                      // later taps while no shell is on screen are not routed
}

std::optional<QString> NotificationTapSource::listen() {
  ++_listeners;
  _everListened = true;
  // Emptied on reading, so a shell built later does not route the same tap again.
  return std::exchange(_pending, std::nullopt);
}

// Held at zero, so an unmatched call cannot cancel out a later listen.
void NotificationTapSource::stopListening() { _listeners = std::max(0, _listeners - 1); }

Provider<std::shared_ptr<NotificationTapSource>> notificationTapSourceProvider(
    "notificationTapSource",
    [](Ref<std::shared_ptr<NotificationTapSource>>&) { return std::make_shared<NotificationTapSource>(); });
