/*
 * Keeps window state in public fields that a test can preset or inspect. The overrides pass
 * through call(), which logs first and may throw, and only then touch a field, so a failing call
 * appears in the log but leaves the state as it was. setFrame() emits nothing here; moves are
 * announced by userMoves().
 */
#pragma once

// FakeWindowGateway: a window in memory for the desktop boot's tests. Every call is logged
// ("setFrame -1520.0,80.0,1200.0,800.0", "showAndFocus", ...); `failing` names calls that throw,
// as window control or display enumeration would fail.

#include "app/platform/window_gateway.h"

#include <QSet>
#include <QStringList>

#include <stdexcept>

class FakeWindowGateway final : public WindowGateway {
  Q_OBJECT
 public:
  QStringList log;
  QSet<QString> failing;
  QList<DisplayInfo> screens{DisplayInfo{QSizeF(1920, 1080), QPointF(0, 0), QSizeF(1920, 1040)}};
  bool visible = false;
  bool minimized = false;
  bool fullScreen = false;
  bool onTop = false;
  bool preventClose = false;
  WindowFrame bounds{10, 10, 1280, 720};

  void showAndFocus() override {
    call("showAndFocus");
    visible = true;
    minimized = false;
  }
  void hide() override {
    call("hide");
    visible = false;
  }
  // The comma operator logs the question, and may throw, before the field is returned.
  bool isVisible() override { return call("isVisible"), visible; }
  WindowFrame frame() override { return call("frame"), bounds; }
  void setFrame(const WindowFrame& f) override {
    call("setFrame " + f.encode());
    bounds = f;
  }
  void setMinimumSize(double w, double h) override { call(QStringLiteral("setMinimumSize %1x%2").arg(w).arg(h)); }
  void setAlwaysOnTop(bool on) override {
    call("setAlwaysOnTop");
    onTop = on;
  }
  void setFullScreen(bool on) override {
    call("setFullScreen");
    fullScreen = on;
  }
  bool closeHides() override { return call("closeHides"), preventClose; }
  void quit() override { call("quit"); }
  void prepare(const QSizeF& size, const QString& title) override {
    call(QStringLiteral("prepare %1x%2 %3").arg(size.width()).arg(size.height()).arg(title));
    // Only these two flags are reset; size and title reach the log but not `bounds`, and `visible`
    // is unchanged.
    fullScreen = false;
    minimized = false;
  }
  void setCloseHides(bool on) override {
    call(on ? "setCloseHides true" : "setCloseHides false");
    preventClose = on;
  }
  bool isFullScreen() override { return call("isFullScreen"), fullScreen; }
  bool isAlwaysOnTop() override { return call("isAlwaysOnTop"), onTop; }
  void showMinimized() override {
    call("showMinimized");
    visible = true;
    minimized = true;
  }
  QList<DisplayInfo> displays() override { return call("displays"), screens; }

  // The calls that change the window, without the questions.
  QStringList actions() const {
    QStringList out;
    for (const QString& l : log) {
      // Questions are logged without arguments, so exact matches suffice, and the prefix drops
      // isVisible and its kin. "setCloseHides true" stays. A new question not starting with "is"
      // needs adding here.
      if (!l.startsWith(u"is") && l != u"frame" && l != u"displays" && l != u"closeHides") out << l;
    }
    return out;
  }

  // The user's moves and close clicks.
  void userMoves(const WindowFrame& f) {
    // Set before the signal, so a slot that asks for frame() gets the new place.
    bounds = f;
    emit moved();
  }
  void userCloses() { emit closeRequested(); }

 private:
  void call(const QString& what) {
    log << what;
    // Arguments are cut off: "setMinimumSize 800x600" becomes "setMinimumSize", so one entry in
    // `failing` covers every argument.
    const QString name = what.section(u' ', 0, 0);
    if (failing.contains(name)) throw std::runtime_error(("window control failed: " + name).toStdString());
  }
};
