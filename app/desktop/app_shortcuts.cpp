/*
 * Turns key presses on one window into command names and passes them to a runner callback. A press
 * enters through the event filter, is looked up in a fixed table, and is then dropped again when
 * the focused item or the citation test rules the command out. A press that yields a command is
 * consumed; any other goes on to the focused control. The table itself keeps no state, so focus
 * matters only for the play/pause and copy commands.
 */
#include "app/desktop/app_shortcuts.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>

AppShortcuts::AppShortcuts(QWindow* window, Runner runner, CitationTest citationTest, QObject* parent)
    : QObject(parent), _window(window), _runner(std::move(runner)), _citationTest(std::move(citationTest)) {
  if (window) window->installEventFilter(this);
}

std::optional<QString> AppShortcuts::tableCommand(int key, Qt::KeyboardModifiers modifiers) {
  // Keypad keys are not the main row's digits; every other modifier must be exactly as named.
  if (modifiers & Qt::KeypadModifier) return std::nullopt;
  const auto mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (mods == Qt::NoModifier) {
    if (key == Qt::Key_Space) return QStringLiteral("playPause");
    return std::nullopt;
  }
  if (mods == Qt::ControlModifier) {
    // Digit key codes are consecutive, so the distance from Key_1 is the tab index: Ctrl+3 gives 2
    // and so "tab.2".
    if (key >= Qt::Key_1 && key <= Qt::Key_5) return QStringLiteral("tab.") + QString::number(key - Qt::Key_1);
    switch (key) {
      case Qt::Key_Comma: return QStringLiteral("settings");
      case Qt::Key_F: return QStringLiteral("find");
      case Qt::Key_C: return QStringLiteral("copyCitation");
      default: return std::nullopt;
    }
  }
  if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    switch (key) {
      case Qt::Key_P: return QStringLiteral("present");
      case Qt::Key_K: return QStringLiteral("mini");
      case Qt::Key_M: return QStringLiteral("masjid");
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

bool AppShortcuts::typing() const {
  // Matched by class name because Qt Quick's text item classes are private. A read-only field does
  // not count as typing.
  auto isEditor = [](const QObject* o) {
    return (o->inherits("QQuickTextInput") || o->inherits("QQuickTextEdit")) && !o->property("readOnly").toBool();
  };
  QObject* focused = QGuiApplication::focusObject();
  if (!focused) return false;
  if (auto* item = qobject_cast<QQuickItem*>(focused)) {
    // The focus may sit on an item inside an editor, so its ancestors are tested too.
    for (QQuickItem* p = item; p; p = p->parentItem())
      if (isEditor(p)) return true;
    return false;
  }
  return isEditor(focused);
}

bool AppShortcuts::focusTakesActivation() const {
  auto* item = qobject_cast<QQuickItem*>(QGuiApplication::focusObject());
  auto* window = qobject_cast<QQuickWindow*>(_window);
  if (!item || (window && item == window->contentItem())) return false;
  if (item->inherits("QQuickAbstractButton")) return true;
  // Catches controls that are not built on Qt's button class but announce an activatable role.
  if (auto* a = QAccessible::queryAccessibleInterface(item)) {
    switch (a->role()) {
      case QAccessible::Button:
      case QAccessible::CheckBox:
      case QAccessible::RadioButton:
      case QAccessible::ButtonMenu:
      case QAccessible::ButtonDropDown:
      case QAccessible::Link: return true;
      default: break;
    }
  }
  return false;
}

std::optional<QString> AppShortcuts::commandFor(const QKeyEvent& event) const {
  auto command = tableCommand(event.key(), event.modifiers());
  if (!command) return std::nullopt;
  if (*command == u"playPause" && (typing() || focusTakesActivation())) return std::nullopt;
  // An empty citation test counts as no citation, so Ctrl+C stays with the focused control.
  if (*command == u"copyCitation" && (typing() || !(_citationTest && _citationTest()))) return std::nullopt;
  return command;
}

bool AppShortcuts::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _window || event->type() != QEvent::KeyPress) return false;
  const auto command = commandFor(*static_cast<QKeyEvent*>(event));
  if (!command) return false;
  // Without a runner the key is still consumed.
  if (_runner) _runner(*command);
  event->accept();
  return true;
}
