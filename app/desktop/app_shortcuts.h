#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QWindow;

// The main window's keyboard shortcuts. Each needs exactly its modifiers (Ctrl+Shift+1 is not
// Ctrl+1); only the main row's digits count; Space repeats while held. A command that is not
// enabled leaves the key to the focused control: "playPause" while typing in a text field or when
// the focused control takes Space itself (button, switch, check box), "copyCitation" while typing
// or when no citation is under the pointer.
//   Ctrl+1..Ctrl+5 "tab.0".."tab.4", Ctrl+Comma "settings", Ctrl+Shift+P "present",
//   Ctrl+Shift+K "mini", Ctrl+Shift+M "masjid", Ctrl+F "find", Space "playPause",
//   Ctrl+C "copyCitation".
class AppShortcuts : public QObject {
  Q_OBJECT
 public:
  using Runner = std::function<void(const QString& command)>;
  using CitationTest = std::function<bool()>;

  // Watches the key presses of `window` (an event filter, so every focus in it counts).
  AppShortcuts(QWindow* window, Runner runner, CitationTest citationTest, QObject* parent = nullptr);

  // The command of a key press, or none (no shortcut, or one whose command is not enabled now).
  std::optional<QString> commandFor(const QKeyEvent& event) const;
  // The command of a key by the table alone.
  static std::optional<QString> tableCommand(int key, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool typing() const;
  bool focusTakesActivation() const;

  QPointer<QWindow> _window;
  Runner _runner;
  CitationTest _citationTest;
};
