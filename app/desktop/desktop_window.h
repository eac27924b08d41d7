#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/platform/window_gateway.h"

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

// True when one of the arguments is exactly "--hidden".
bool startedHidden(const QStringList& arguments);

// The whole desktop boot, before the root view: restores the window's frame, decides whether the
// window shows (not after "--hidden" or a start by the login item), turns the close button into
// hiding and saves the frame after moves and resizes. Finishes when the window is set up; an
// error of window control or display enumeration is logged and the window is shown centred at
// the default size instead, so the program is never left hidden and unreachable.
QFuture<void> initDesktop(StateContainer& container, const QStringList& arguments);

// The main window's boot and its events. Created once per process; listens to its gateway for
// the rest of it.
//
// Preferences: "d.window" (the last frame, WindowFrame::encode) and "d.closeHintShown" (true
// once the first-hide notice was shown; never reset).
//
// A desktop without a tray (hasTray answers false) never hides the window: a hidden start shows
// it minimised and the close button minimises it. The answer is asked each time, so a tray that
// appears later (the panel started after the program) is used from then on.
class DesktopWindow final : public QObject {
  Q_OBJECT
 public:
  using FirstHide = std::function<void()>;
  using HasTray = std::function<bool()>;

  DesktopWindow(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<WindowGateway> window, FirstHide firstHide,
                HasTray hasTray, QObject* parent = nullptr);

  // Restores the frame, turns close into hide and shows and focuses the window unless hidden.
  // Errors of window control or display enumeration propagate (std::exception).
  void init(bool hidden);

  void onWindowClose();
  void onWindowMoved();
  void onWindowResized();

  bool savePending() const { return _saveTimer.isActive(); }

 private:
  void scheduleSave();
  void save();

  std::shared_ptr<PrefsStore> _prefs;
  std::shared_ptr<WindowGateway> _window;
  FirstHide _firstHide;
  HasTray _hasTray;
  QTimer _saveTimer;
};

// Shows a notice at once (title, body; no sound, no payload): the desktop's first-hide notice,
// through AdhanNotifier::showNotice. Tests replace it.
using DesktopNoticeFn = std::function<void(const QString& title, const QString& body)>;
extern Provider<DesktopNoticeFn> desktopNoticeProvider;
