#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Whether a notification payload or an announcement link may be opened: an in-app location
// without ".." or "//" (also when percent-encoded), or an https link on the system's own web host
// without user information.
bool isAnnouncementLink(const QString& text, const QString& webHost = QStringLiteral(TAVREL_WEB_DOMAIN));

// Opens what a tapped notification carries: a safe in-app location through `go`, a link to the own
// web site through `openExternally`, anything else "/home".
void routeNotificationTap(const QString& payload, const std::function<void(const QString&)>& go,
                          const std::function<void(const QUrl&)>& openExternally,
                          const QString& webHost = QStringLiteral(TAVREL_WEB_DOMAIN));
