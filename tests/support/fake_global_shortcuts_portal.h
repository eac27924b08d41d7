#pragma once

// FakeGlobalShortcutsPortal: the desktop portal's global shortcuts on a test's bus (owns
// "org.freedesktop.portal.Desktop", answers on /org/freedesktop/portal/desktop and below).
// CreateSession and BindShortcuts answer with their request object and send its Response a moment
// later (code `createResponse` / `bindResponse`; a bind answers the shortcuts it was given, or
// none when `bindNothing`). Session.Close is answered. Calls are logged in `log`:
//   "CreateSession", "BindShortcuts <session> <id> <preferred_trigger> <description>",
//   "Close <session>".
// `activate` sends Activated (and Deactivated) as the portal does; `closeSession` closes a session
// on the portal's side (its Closed signal; a later Close of it fails as for a gone object).

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QStringList>

class FakeGlobalShortcutsPortal : public QDBusVirtualObject {
  Q_OBJECT
 public:
  explicit FakeGlobalShortcutsPortal(QDBusConnection bus);
  ~FakeGlobalShortcutsPortal() override;

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  // Sends Activated and then Deactivated for `id` in `session` from `from` (the portal's own
  // connection when not given).
  void activate(const QString& session, const QString& id, const QDBusConnection* from = nullptr);
  // Sends Closed for `session` from `from` (the portal itself when not given, which also ends it).
  void closeSession(const QString& session, const QDBusConnection* from = nullptr);

  QDBusConnection bus;
  QStringList log;
  QString lastSession;
  QStringList closedSessions;
  uint createResponse = 0;
  uint bindResponse = 0;
  bool bindNothing = false;
};
