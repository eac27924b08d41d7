#pragma once

#include "plugins/hot_key_plugin.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QVariantMap>

namespace tavrel::plugins {

// Global hot keys through the desktop portal's GlobalShortcuts interface
// (org.freedesktop.portal.Desktop, /org/freedesktop/portal/desktop): one portal session per hot
// key, made with CreateSession and filled with BindShortcuts (the preferred trigger in the
// portal's form, e.g. "LOGO+ALT+a"); both answer through a Response signal on their request
// object. Activated counts only when it comes from the bus name that owns the portal and names
// our session and a bound id; Deactivated (the release) is ignored. Unbinding closes the session.
// The portal may close a session itself (Closed on the session object, from its owner): the hot
// key is then gone, and unbinding it later has nothing left to close.
// Every call to the portal is asynchronous.
class PortalHotKeys final : public HotKeyBackend {
  Q_OBJECT
 public:
  static constexpr const char* kService = "org.freedesktop.portal.Desktop";
  static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
  static constexpr const char* kInterface = "org.freedesktop.portal.GlobalShortcuts";

  explicit PortalHotKeys(QDBusConnection bus, QObject* parent = nullptr);
  ~PortalHotKeys() override;

  // Asks the bus whether a portal offers global shortcuts (its "version" property); `answer`
  // runs later with the result.
  static void probe(QDBusConnection bus, QObject* context, std::function<void(bool offered)> answer);

  // The trigger text the portal is offered for a key: modifiers "CTRL", "ALT", "SHIFT", "LOGO"
  // joined by "+" before the key's name ("a", "1", "F5"); empty for a key without a name.
  static QString preferredTrigger(int key, int modifiers);

  void bind(const HotKeyBinding& key, Done done) override;
  void unbind(const QString& id, Done done) override;

 private slots:
  void onActivated(const QDBusMessage& message);
  void onSessionClosed(const QDBusMessage& message);

 private:
  struct Session {
    QString path;
    QString owner;  // the unique bus name that answered for the portal
    bool bound = false;
  };
  // Calls a portal method that answers through a request object, and runs `then` with the
  // Response's code and results (or an error text).
  void request(const QString& method, QVariantList args, QVariantMap options,
               std::function<void(const QString& error, const QString& owner, const QVariantMap& results)> then);
  QString token();
  // Follows or stops following a session's Closed signal.
  void watchClosed(const QString& session, bool on);
  // Forgets a session; stops listening for presses when it was the last.
  void forget(QMap<QString, Session>::iterator it);

  QDBusConnection _bus;
  QMap<QString, Session> _sessions;  // by hot-key id
  bool _listening = false;
};

}  // namespace tavrel::plugins
