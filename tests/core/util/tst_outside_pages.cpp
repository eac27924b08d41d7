#include "app/core/util/outside_pages.h"

#include <QtTest>

namespace {
QStringList gLines;
void keepLine(QtMsgType, const QMessageLogContext&, const QString& line) { gLines << line; }
}  // namespace

class TestOutsidePages : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    _opened.clear();
    gLines.clear();
    _container = std::make_unique<StateContainer>();
    _container->overrideProvider(urlLauncherProvider, [this](Ref<UrlLauncher>&) {
      return UrlLauncher([this](const QUrl& url) {
        _opened << url;
        return _launchAnswer;
      });
    });
    StateContainer::setInstance(_container.get());
    _launchAnswer = true;
    qInstallMessageHandler(keepLine);
  }
  void cleanup() {
    qInstallMessageHandler(nullptr);
    StateContainer::setInstance(nullptr);
    _container.reset();
  }

  void onlyWebLinksOpen_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://example.org/a?b=c#d" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("scheme in capitals") << "HTTPS://Example.org/" << true;
    QTest::newRow("mail") << "mailto:someone@example.org" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("ftp") << "ftp://example.org/file" << false;
    QTest::newRow("telephone") << "tel:+6212345" << false;
    QTest::newRow("custom scheme") << "tavrel://home" << false;
    QTest::newRow("in-app location") << "/settings/about" << false;
    QTest::newRow("no scheme") << "example.org" << false;
    QTest::newRow("no host") << "https://" << false;
    QTest::newRow("host missing its slashes") << "https:example.org" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("malformed") << "http://exa mple.org:99999" << false;
  }
  void onlyWebLinksOpen() {
    QFETCH(QString, address);
    QFETCH(bool, opens);
    const QUrl url(address);
    QCOMPARE(isOutsidePageUrl(url), opens);
    QCOMPARE(openOutsidePage(url), opens);
    QCOMPARE(_opened.size(), opens ? 1 : 0);
    if (opens) {
      QCOMPARE(_opened.first(), url);
      QVERIFY2(gLines.isEmpty(), qPrintable(gLines.join(u'\n')));
    } else {
      QCOMPARE(gLines.size(), 1);
      QVERIFY2(gLines.first().startsWith(u"[links] refused to open"), qPrintable(gLines.first()));
    }
  }

  void declinedLaunchIsOneLine() {
    _launchAnswer = false;
    QVERIFY(!openOutsidePage(QUrl(QStringLiteral("https://user:secret@example.org/"))));
    QCOMPARE(_opened.size(), 1);
    QCOMPARE(gLines.size(), 1);
    QVERIFY(gLines.first().startsWith(u"[links] open failed"));
    QVERIFY(!gLines.first().contains(u"secret"));
  }

 private:
  std::unique_ptr<StateContainer> _container;
  QList<QUrl> _opened;
  bool _launchAnswer = true;
};

QTEST_GUILESS_MAIN(TestOutsidePages)
#include "tst_outside_pages.moc"
