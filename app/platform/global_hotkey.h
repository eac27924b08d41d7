#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>

// A system-wide hot key: a physical key with its modifiers, and the id the global hot-key service
// tells hot keys apart by.
struct HotKey {
  QString id;
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers;
};

// The quick panel's hot key: Meta+Alt+A, with a fresh random (version 4) UUID as its id.
HotKey quickPanelHotKey();

// The global hot-key service (the host's "hot_key" slot): registers a hot key with a handler for
// its key press, and unregisters it. A failure fails the future with the reason.
class HotKeyService : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual QFuture<void> registerHotKey(const HotKey& hotKey, std::function<void()> onKeyDown) = 0;
  virtual QFuture<void> unregisterHotKey(const HotKey& hotKey) = 0;
};

// The service over the host's "hot_key" plug-in: each call is a numbered request answered by
// its requestFinished(number, error); a press comes as hotKeyDown(id) and runs the handler given
// for that id. The description (the desktop's shortcut settings show it) is read at each
// registration.
class HostHotKeyService final : public HotKeyService {
  Q_OBJECT
 public:
  HostHotKeyService(QObject* service, std::function<QString()> description, QObject* parent = nullptr);
  QFuture<void> registerHotKey(const HotKey& hotKey, std::function<void()> onKeyDown) override;
  QFuture<void> unregisterHotKey(const HotKey& hotKey) override;

 private slots:
  void onRequestFinished(int request, const QString& error);
  void onHotKeyDown(const QString& id);

 private:
  QFuture<void> await(int request);

  QPointer<QObject> _service;
  std::function<QString()> _description;
  QMap<int, std::shared_ptr<QPromise<void>>> _pending;
  QMap<QString, std::function<void()>> _handlers;
};

// The service over the host's "hot_key" slot; without it every registration fails with
// "no global shortcut service". Tests override the cell.
extern Provider<std::shared_ptr<HotKeyService>> hotKeyServiceProvider;

// Holds one hot key; failures are logged ("[hotkey] not registered: ...", "[hotkey] not
// unregistered: ...") and never passed on.
class SystemHotkeyRegistrar {
 public:
  SystemHotkeyRegistrar(HotKey hotKey, std::shared_ptr<HotKeyService> service);
  QFuture<void> registerKey(std::function<void()> handler);
  QFuture<void> unregisterKey();
  const HotKey& hotKey() const { return _hotKey; }

 private:
  HotKey _hotKey;
  std::shared_ptr<HotKeyService> _service;
};

// Follows a setting: registers when it turns on, unregisters when it turns off, nothing when it
// did not change. The value is stored before registering, so a failed registration is tried again
// only after the setting went off and on.
class GlobalHotkey {
 public:
  explicit GlobalHotkey(SystemHotkeyRegistrar registrar) : _registrar(std::move(registrar)) {}
  QFuture<void> sync(bool on, std::function<void()> handler);
  bool last() const { return _last; }

 private:
  SystemHotkeyRegistrar _registrar;
  bool _last = false;
};
