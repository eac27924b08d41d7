#pragma once

#include "app/core/state/state_container.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// Whether a notification payload or an announcement link may be opened: an in-app location that
// `isInAppLink` accepts, or an https link on the system's own web host without user information.
bool isAnnouncementLink(const QString& text, const QString& webHost = QStringLiteral(TAVREL_WEB_DOMAIN));

// Opens what a tapped notification carries: a safe in-app location through `go`, a link to the own
// web site through `openExternally`, anything else "/home".
void routeNotificationTap(const QString& payload, const std::function<void(const QString&)>& go,
                          const std::function<void(const QUrl&)>& openExternally,
                          const QString& webHost = QStringLiteral(TAVREL_WEB_DOMAIN));

// Where notification taps arrive: the notification gateway hands payloads in, the home shell
// listens. A tap that comes before anybody listened (the one that launched the program) is kept
// for the first listener; later taps while nobody listens are dropped.
class NotificationTapSource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void deliver(const QString& payload);
  // Starts listening: gives the kept tap, if any, once.
  std::optional<QString> listen();
  void stopListening();

 signals:
  // Every tap, before it is routed or kept: the desktop brings its window forward on it.
  void arrived(const QString& payload);
  void tapped(const QString& payload);

 private:
  int _listeners = 0;
  bool _everListened = false;
  std::optional<QString> _pending;
};

extern Provider<std::shared_ptr<NotificationTapSource>> notificationTapSourceProvider;
