#pragma once

#include "app/core/viewmodel/view_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <functional>

// A process-wide observable flag: whether a splash screen is on screen. False at start; listeners
// are told of every change through `changed`.
class SplashMountedFlag : public QObject {
  Q_OBJECT
 public:
  bool value() const { return _mounted > 0; }
  // Counted, so a second splash screen closing does not clear the flag of one still shown.
  void mount();
  void unmount();

 signals:
  void changed(bool mounted);

 private:
  int _mounted = 0;
};

struct SplashScreen {
  static SplashMountedFlag& isMounted();
};

// The splash screen: shows the brand, then after 2.4 s (or at once on a tap) replaces the location
// with "/onboarding" or "/home", but only while the router still stands at "/splash". While it
// exists the process-wide `SplashScreen::isMounted` is true.
class SplashScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString version READ version CONSTANT)
  Q_PROPERTY(QUrl logoUrl READ logoUrl CONSTANT)
  Q_PROPERTY(bool fadeStarted READ fadeStarted NOTIFY fadeStartedChanged)

 public:
  static constexpr int kFadeDelayMs = 400;
  static constexpr int kGoDelayMs = 2400;

  // Starts a one-shot timer of `ms` that calls `fire`; returns the function that cancels it.
  using TimerStart = std::function<std::function<void()>(int ms, std::function<void()> fire)>;

  explicit SplashScreenModel(QObject* parent = nullptr);
  // Tests: their own container and timers.
  SplashScreenModel(StateContainer* container, TimerStart timers, QObject* parent = nullptr);
  ~SplashScreenModel() override;

  QString version() const;
  QUrl logoUrl() const;
  bool fadeStarted() const { return _fadeStarted; }

  // A tap anywhere on the screen: leave at once.
  Q_INVOKABLE void tap() { go(); }
  // Where the screen will go: "/onboarding" until the first set-up is done, else "/home".
  Q_INVOKABLE QString nextLocation() const;

 signals:
  void fadeStartedChanged();

 private:
  void start(TimerStart timers);
  void go();

  bool _fadeStarted = false;
  bool _closed = false;
  std::function<void()> _cancelFade;
  std::function<void()> _cancelGo;
};
