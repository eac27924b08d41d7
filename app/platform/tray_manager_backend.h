#pragma once

#include "app/core/state/state_container.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

// One entry of the tray menu. `key` is what a click hands back ("-" marks a separator); `ticked`
// is none for a plain entry, true or false for a checkbox entry.
struct TrayEntry {
  QString key;
  QString label;
  bool enabled = true;
  std::optional<bool> ticked;

  bool isSeparator() const { return key == u"-"; }
  // The separator: key "-", no label, disabled, no tick.
  static TrayEntry separator() { return {QStringLiteral("-"), QString(), false, std::nullopt}; }

  // Same key, label, enabled and tick (a tick of none differs from false).
  friend bool operator==(const TrayEntry&, const TrayEntry&) = default;
};

// What the tray hears from its icon.
class TrayListener {
 public:
  virtual ~TrayListener() = default;
  virtual void onTrayIconMouseDown() = 0;       // left button
  virtual void onTrayIconRightMouseDown() = 0;  // right button
  virtual void onTrayMenuItemClick(const QString& key) = 0;
};

// The small gateway in front of the tray-icon service. The service answers at once, so the
// operations are plain calls; setIcon throws std::runtime_error with the reason when the icon
// cannot be shown.
class TrayManagerBackend : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Whether the desktop has a tray (a desktop without one never hides the window).
  virtual bool isAvailable() = 0;
  virtual void listen(TrayListener* listener) = 0;
  virtual void unlisten(TrayListener* listener) = 0;
  virtual void setIcon(const QString& assetPath) = 0;
  virtual void setToolTip(const QString& text) = 0;
  // Separators for key "-", checkbox items for a tick, the rest plain; disabled where not enabled.
  virtual void setMenu(const QList<TrayEntry>& entries) = 0;
  virtual void popUpMenu() = 0;
  virtual void destroy() = 0;
};

// The backend over the host's tray service (plug-in slot "tray"), called by method name. Without
// the service there is no tray: isAvailable is false and setIcon throws.
class HostTrayBackend final : public TrayManagerBackend {
  Q_OBJECT
 public:
  explicit HostTrayBackend(QObject* service, QObject* parent = nullptr);

  bool isAvailable() override;
  void listen(TrayListener* listener) override;
  void unlisten(TrayListener* listener) override;
  void setIcon(const QString& assetPath) override;
  void setToolTip(const QString& text) override;
  void setMenu(const QList<TrayEntry>& entries) override;
  void popUpMenu() override;
  void destroy() override;

 private slots:
  void onTrayEvent(const QString& name, const QString& key);

 private:
  QPointer<QObject> _service;
  QList<TrayListener*> _listeners;
};

// The process's tray backend (the host's tray service); tests replace it.
extern Provider<std::shared_ptr<TrayManagerBackend>> trayManagerBackendProvider;
