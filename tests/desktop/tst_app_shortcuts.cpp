/*
 * Checks the keyboard shortcuts in two stages: first the table that maps a key with its modifiers
 * to a command name, then a real window in which the focused control may claim the key before the
 * shortcut does. Window builds a small QML scene and records the commands that AppShortcuts sends
 * back. The table alone cannot say whether Space or Ctrl+C will run, as that also depends on focus
 * and, for the copy, on the pointer being over a citation.
 */
#include "app/desktop/app_shortcuts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// A window with a text field, a switch and a plain focusable item, and the commands run.
struct Window {
  // The order of the members matters for teardown: they are destroyed in reverse, so the shortcuts
  // go before the window they watch, and the window before its QML engine.
  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;
  QStringList commands;
  bool overCitation = false;
  std::unique_ptr<AppShortcuts> shortcuts;

  Window() {
    QQmlComponent component(&engine);
    component.setData(R"(
      import QtQuick
      import QtQuick.Controls.Basic
      Window {
        width: 300; height: 300; visible: true
        Column {
          TextField { objectName: "field"; width: 200; text: "ab" }
          Switch { objectName: "switch" }
          Item { objectName: "plain"; width: 10; height: 10; activeFocusOnTab: true }
        }
      })",
                      QUrl());
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    // A mistake in the QML leaves window null. The errors are printed here, and each window test
    // checks the pointer before it goes on.
    if (!window) qWarning() << component.errors();
    shortcuts = std::make_unique<AppShortcuts>(
        window.get(), [this](const QString& c) { commands << c; }, [this] { return overCitation; });
  }
  // Looks the item up by its objectName in the QML above; an unknown name gives null.
  QQuickItem* item(const char* name) { return window->findChild<QQuickItem*>(name); }
  void focus(const char* name) {
    // Waits until the focus has really moved, since a key sent earlier would go to the item
    // focused before.
    item(name)->forceActiveFocus();
    QTRY_VERIFY(item(name)->hasActiveFocus());
  }
};

}  // namespace

class TestAppShortcuts : public QObject {
  Q_OBJECT
 private slots:
  void theTable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("command");  // empty: no shortcut
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // The command counts tabs from zero: key 1 gives tab.0 and key 5 gives tab.4, the last one.
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << "tab.0";
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << ctrl << "tab.4";
    QTest::newRow("Ctrl+6") << int(Qt::Key_6) << ctrl << "";
    QTest::newRow("Ctrl+Shift+1") << int(Qt::Key_1) << (ctrl | shift) << "";
    // Modifiers must match exactly. The keypad flag counts as one, so the same digit on the keypad
    // finds nothing.
    QTest::newRow("keypad Ctrl+1") << int(Qt::Key_1) << (ctrl | int(Qt::KeypadModifier)) << "";
    QTest::newRow("Ctrl+Alt+1") << int(Qt::Key_1) << (ctrl | int(Qt::AltModifier)) << "";
    QTest::newRow("Ctrl+Comma") << int(Qt::Key_Comma) << ctrl << "settings";
    QTest::newRow("Ctrl+Shift+P") << int(Qt::Key_P) << (ctrl | shift) << "present";
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << "";
    QTest::newRow("Ctrl+Shift+K") << int(Qt::Key_K) << (ctrl | shift) << "mini";
    QTest::newRow("Ctrl+Shift+M") << int(Qt::Key_M) << (ctrl | shift) << "masjid";
    QTest::newRow("Ctrl+F") << int(Qt::Key_F) << ctrl << "find";
    QTest::newRow("Ctrl+Shift+F") << int(Qt::Key_F) << (ctrl | shift) << "";
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << "playPause";
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << shift << "";
    // The table answers without regard to focus or pointer; those conditions are applied when the
    // key reaches the window.
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "copyCitation";
    QTest::newRow("Meta+Ctrl+C") << int(Qt::Key_C) << (ctrl | int(Qt::MetaModifier)) << "";
  }
  void theTable() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, command);
    const auto found = AppShortcuts::tableCommand(key, Qt::KeyboardModifiers(modifiers));
    // No match becomes an empty string, which is how the rows write "no shortcut".
    QCOMPARE(found.value_or(QString()), command);
  }

  void spaceGoesToThePlayerOnlyWhenNoControlTakesIt() {
    Window w;
    QVERIFY(w.window);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // Focus on the bare content item means no control wants the key.
    w.window->contentItem()->forceActiveFocus();
    QTest::keyClick(w.window.get(), Qt::Key_Space);
    QCOMPARE(w.commands, QStringList{"playPause"});
    // Held down: the repeats count.
    QTest::keyPress(w.window.get(), Qt::Key_Space, Qt::NoModifier);
    // Built by hand because the last argument marks it as an auto-repeat. The click, the press and
    // this repeat make the three commands checked next.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QCoreApplication::sendEvent(w.window.get(), &repeat);
    QCOMPARE(w.commands.size(), 3);
    w.commands.clear();

    w.focus("field");
    QTest::keyClick(w.window.get(), Qt::Key_Space, Qt::NoModifier);
    QCOMPARE(w.commands, QStringList());
    // The space was typed into the field, which shows that the key was passed on and not merely
    // dropped.
    QCOMPARE(w.item("field")->property("text").toString(), QStringLiteral("ab "));

    w.focus("switch");
    QTest::keyClick(w.window.get(), Qt::Key_Space);
    QCOMPARE(w.commands, QStringList());
    // The switch used the key itself and turned on.
    QVERIFY(w.item("switch")->property("checked").toBool());

    w.focus("plain");
    QTest::keyClick(w.window.get(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(w.window.get(), Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.window.get(), Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    // Three key clicks but one command: the ones with Shift and with the keypad flag are refused
    // in the window as in the table.
    QCOMPARE(w.commands, QStringList{"tab.0"});
  }

  void ctrlCCopiesACitationOnlyOutsideAField() {
    Window w;
    QVERIFY(w.window);
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.focus("plain");
    QTest::keyClick(w.window.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.commands, QStringList());  // no citation under the pointer
    w.overCitation = true;
    QTest::keyClick(w.window.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(w.commands, QStringList{"copyCitation"});
    w.focus("field");
    QTest::keyClick(w.window.get(), Qt::Key_C, Qt::ControlModifier);
    // The pointer is still over a citation here, so the focused field alone decides, and the list
    // does not grow.
    QCOMPARE(w.commands, QStringList{"copyCitation"});  // the field copies its selection
    // Other shortcuts work while typing.
    QTest::keyClick(w.window.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(w.commands, (QStringList{"copyCitation", "find"}));
  }
};

// Needs a GUI application, as the tests show a window and send it key events.
QTEST_MAIN(TestAppShortcuts)
#include "tst_app_shortcuts.moc"
