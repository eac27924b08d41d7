#pragma once

#include "plugins/hot_key_plugin.h"

#include <QByteArray>
#include <QMap>

#include <cstdint>
#include <memory>

struct xcb_connection_t;
class QSocketNotifier;

namespace tavrel::plugins {

// Global hot keys in an X11 session: passive grabs of the key with its modifiers on the root
// window, on a connection of its own (read through a socket notifier), so they work whatever the
// Qt platform plug-in is. Each key is grabbed four times, also with NumLock and CapsLock on, as
// those modifiers count in a grab. A grab another client holds already fails the bind (the other
// grabs are given back). Only a key press counts, once per press: the key's auto-repeat is
// ignored.
class X11HotKeys final : public HotKeyBackend {
  Q_OBJECT
 public:
  // Connects to `display` (empty: $DISPLAY). Check isConnected().
  explicit X11HotKeys(const QByteArray& display = {}, QObject* parent = nullptr);
  ~X11HotKeys() override;

  bool isConnected() const { return _connection != nullptr; }

  void bind(const HotKeyBinding& key, Done done) override;
  void unbind(const QString& id, Done done) override;

 private:
  struct Grab {
    uint8_t keycode = 0;
    uint16_t modifiers = 0;
    uint16_t numLock = 0;  // the NumLock modifier when it was grabbed
    bool down = false;     // between its press and its release (auto-repeat presses are ignored)
  };
  void readEvents();
  uint8_t keycodeFor(uint32_t keysym);
  uint16_t numLockMask();
  void ungrab(const Grab& grab);

  xcb_connection_t* _connection = nullptr;
  uint32_t _root = 0;
  uint16_t _numLock = 0;
  bool _detectableRepeat = false;  // XKB sends repeats as presses alone
  std::unique_ptr<QSocketNotifier> _notifier;
  QMap<QString, Grab> _grabs;  // by hot-key id
};

}  // namespace tavrel::plugins
