#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

// The desktop's light/dark preference, read from the XDG desktop portal's settings
// ("org.freedesktop.appearance" "color-scheme": 0 no preference, 1 dark, 2 light) and followed
// through its SettingChanged signal. Without a portal (no session bus, no service, an old portal)
// the preference reads as "not dark".
class SystemColorScheme : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
  static constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
  static constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";

  explicit SystemColorScheme(QDBusConnection bus, QString service = QString::fromLatin1(kPortalService),
                             QObject* parent = nullptr);

  // Asks the portal once and subscribes to its changes. Answers arrive asynchronously.
  void start();
  bool prefersDark() const { return _dark; }
  bool answered() const { return _answered; }

  // The portal's value (0, 1 or 2) as a dark flag; anything else is "not dark".
  static bool isDarkValue(uint value) { return value == 1; }

 signals:
  void prefersDarkChanged();
  void answeredChanged();

 private slots:
  void onSettingChanged(const QDBusMessage& message);

 private:
  void apply(const QVariant& value);

  QDBusConnection _bus;
  QString _service;
  bool _dark = false;
  bool _answered = false;
  bool _started = false;
};
