#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tavrel::plugins {

// A system-wide hot key as a backend holds it: the id the application tells it by, the key
// (a Qt::Key) and its modifiers (Qt::KeyboardModifiers), and a description for the desktop's
// shortcut settings.
struct HotKeyBinding {
  QString id;
  int key = 0;
  int modifiers = 0;
  QString description;
};

// One way of holding system-wide hot keys on this desktop. Every call answers through `done`
// (later or at once) with an empty text on success or the reason it failed; `pressed` tells a
// key press of a bound key (never its release).
class HotKeyBackend : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(const QString& error)>;
  using QObject::QObject;

  virtual void bind(const HotKeyBinding& key, Done done) = 0;
  virtual void unbind(const QString& id, Done done) = 0;

 signals:
  void pressed(const QString& id);
};

// Picks the backend of this session: the desktop portal's global shortcuts when the session bus
// offers them, otherwise X11 key grabs in an X11 session, otherwise none (null). The answer
// comes through `chosen`, later.
using BackendChoice = std::function<void(std::unique_ptr<HotKeyBackend>)>;
void chooseHotKeyBackend(QObject* context, BackendChoice chosen);
// The same choice on a given bus, with `x11Session` telling whether X11 may be tried.
void chooseHotKeyBackendOn(QDBusConnection bus, bool x11Session, QObject* context, BackendChoice chosen);

// The global hot keys (slot "hot_key"). The backend is chosen at the first request; requests
// made meanwhile wait for it. Each request answers with a number, and later `requestFinished`
// with that number and the error (empty on success). A press of a registered key is
// `hotKeyDown` with its id.
class HotKeyPlugin : public QObject {
  Q_OBJECT
 public:
  using Chooser = std::function<void(QObject* context, BackendChoice chosen)>;

  explicit HotKeyPlugin(QObject* parent, Chooser chooser = chooseHotKeyBackend);
  ~HotKeyPlugin() override;

  // `key` is a Qt::Key, `modifiers` Qt::KeyboardModifiers.
  Q_INVOKABLE int registerHotKey(const QString& id, int key, int modifiers, const QString& description);
  Q_INVOKABLE int unregisterHotKey(const QString& id);

  // The backend in use, once chosen (null before, and when there is none).
  HotKeyBackend* backend() const { return _backend.get(); }

 signals:
  void requestFinished(int request, const QString& error);
  void hotKeyDown(const QString& id);

 private:
  // Runs `work` on the backend once chosen; without one, answers `withoutBackend`.
  void run(const std::function<void(HotKeyBackend&, HotKeyBackend::Done)>& work, int request,
           const QString& withoutBackend);
  void adopt(std::unique_ptr<HotKeyBackend> backend);

  Chooser _chooser;
  enum class Choice { notAsked, asking, done } _choice = Choice::notAsked;
  std::unique_ptr<HotKeyBackend> _backend;
  std::vector<std::function<void()>> _waiting;
  int _nextRequest = 1;
};

}  // namespace tavrel::plugins
