/*
 * Checks the program's start-up helpers: recognising the hidden start, the list of start-up
 * services and the way errors reach the log. The log tests announce the expected warning before
 * causing it, and Qt Test fails them if it does not come.
 */
#include "app/core/util/diag.h"
#include "app/desktop/desktop_window.h"
#include "app/main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

class TestAppEntry : public QObject {
  Q_OBJECT
 private slots:
  void hiddenStartNeedsTheExactElement_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("hidden") << QStringList{"--hidden"} << true;
    QTest::newRow("among others") << QStringList{"x", "--hidden", "y"} << true;
    // This row and the next contain the flag as mere text, so a prefix or substring search would
    // wrongly give true.
    QTest::newRow("longer flag") << QStringList{"--hiddenX"} << false;
    QTest::newRow("inside a value") << QStringList{"a--hidden"} << false;
  }
  void hiddenStartNeedsTheExactElement() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, hidden);
    QCOMPARE(startedHidden(arguments), hidden);
  }

  void noStartupServicesOnTheDesktop() {
    QVERIFY(startupServices().isEmpty());
    QCOMPARE(startupServiceName(StartupService::homeWidgets), QStringLiteral("StartupService.homeWidgets"));
  }

  void aThrowingQmlHandlerIsLoggedAndLifeGoesOn() {
    QQmlEngine engine;
    // The hooks must be in place before the handler throws.
    installErrorHooks(&engine);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\nQtObject { property int after: 0\n"
        "function handler() { throw new Error('boom in handler') }\n"
        "function later() { after = 1 } }",
        QUrl("qrc:/test/Thrower.qml"));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY(object);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(R"(^\[framework\] error: .*boom in handler)"));
    QMetaObject::invokeMethod(object.get(), "handler");
    // A second call on the same object shows that the engine still runs: after goes from 0 to 1.
    QMetaObject::invokeMethod(object.get(), "later");
    QCOMPARE(object->property("after").toInt(), 1);
  }

  void uncaughtErrorsAreOneLineWithTheStack() {
    // The message and the stack must arrive as a single warning, joined by a newline.
    QTest::ignoreMessage(QtWarningMsg, "[platform] uncaught error: failed future\n#0 somewhere");
    reportUncaughtError("failed future", "#0 somewhere");
  }
};

QTEST_MAIN(TestAppEntry)
#include "tst_app_entry.moc"
