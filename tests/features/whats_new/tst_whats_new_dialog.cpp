// The what's-new dialog over a real window: shown once per version after it was closed, not
// stored when the program ends with it open or when the window is gone, the about entry leaving the
// preference alone, and the video's watch page.
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/core/util/outside_pages.h"
#include "app/features/whats_new/presentation/whats_new.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

extern void qml_register_types_Tavrel();

namespace {
const QString kSeen = QStringLiteral("s.whatsNewSeenVersion");

struct Fixture {
  QTemporaryDir dir;
  StateContainer c;
  std::unique_ptr<QQuickView> view = std::make_unique<QQuickView>();

  Fixture() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    StateContainer::setInstance(&c);
    QFile root(dir.filePath(QStringLiteral("Root.qml")));
    root.open(QIODevice::WriteOnly);
    root.write("import QtQuick\nItem { width: 500; height: 700 }\n");
    root.close();
    view->engine()->addImportPath(QStringLiteral("qrc:/"));
    view->setSource(QUrl::fromLocalFile(root.fileName()));
    view->show();
  }
  ~Fixture() {
    view.reset();
    StateContainer::setInstance(nullptr);
  }
  PrefsStore& prefs() { return *c.read(sharedPrefsProvider); }
  QObject* dialog() const { return view->contentItem()->findChild<QObject*>(QStringLiteral("whats-new")); }
  std::function<QQuickItem*()> root() {
    return [this]() -> QQuickItem* { return view ? view->rootObject() : nullptr; };
  }
};
}  // namespace

class TestWhatsNewDialog : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
  }

  void shownThenStoredAfterClosing() {
    Fixture f;
    f.prefs().setString(kSeen, QStringLiteral("1.8.2"));
    f.prefs().setDouble(QStringLiteral("s.lat"), 1.0);
    QFuture<void> done = maybeShowWhatsNew(f.c, f.root(), QStringLiteral("1.8.3"));
    QObject* dialog = f.dialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("content").toMap().value(QStringLiteral("items")).toList().size(), 3);
    QCOMPARE(f.prefs().getString(kSeen), std::optional<QString>(QStringLiteral("1.8.2")));  // not yet
    QMetaObject::invokeMethod(dialog, "close");
    awaitResult(done);
    QCOMPARE(f.prefs().getString(kSeen), std::optional<QString>(QStringLiteral("1.8.3")));
    // The same version again: nothing is shown.
    QVERIFY(awaitFuture(maybeShowWhatsNew(f.c, f.root(), QStringLiteral("1.8.3"))));
    QTRY_VERIFY(!f.dialog());
  }

  void quittingWhileOpenShowsItAgainNextTime() {
    Fixture f;
    f.prefs().setString(kSeen, QStringLiteral("1.8.2"));
    f.prefs().setString(QStringLiteral("s.locale"), QStringLiteral("en"));
    QFuture<void> done = maybeShowWhatsNew(f.c, f.root(), QStringLiteral("1.8.3"));
    QVERIFY(f.dialog());
    f.view.reset();  // the window goes with the dialog still open
    QCoreApplication::processEvents();
    QVERIFY(done.isCanceled());
    QCOMPARE(f.prefs().getString(kSeen), std::optional<QString>(QStringLiteral("1.8.2")));
  }

  void goneContextStoresNothing() {
    Fixture f;
    f.prefs().setString(QStringLiteral("s.theme"), QStringLiteral("dark"));
    awaitResult(maybeShowWhatsNew(
        f.c, [] { return nullptr; }, QStringLiteral("1.8.3")));
    QVERIFY(!f.prefs().contains(kSeen));
  }

  void newUserAndUnknownVersionAreStoredSilently() {
    Fixture f;
    awaitResult(maybeShowWhatsNew(f.c, f.root(), QStringLiteral("1.8.3")));
    QVERIFY(!f.dialog());
    QCOMPARE(f.prefs().getString(kSeen), std::optional<QString>(QStringLiteral("1.8.3")));
    f.prefs().setString(QStringLiteral("s.lat"), QStringLiteral("x"));
    awaitResult(maybeShowWhatsNew(f.c, f.root(), QStringLiteral("9.9.9")));
    QVERIFY(!f.dialog());
    QCOMPARE(f.prefs().getString(kSeen), std::optional<QString>(QStringLiteral("9.9.9")));
  }

  void aboutEntryLeavesTheAbsentPreferenceAbsent() {
    Fixture f;
    QFuture<void> done = showWhatsNew(f.view->rootObject());
    QObject* dialog = f.dialog();
    QVERIFY(dialog);
    QMetaObject::invokeMethod(dialog, "close");
    awaitResult(done);
    QVERIFY(!f.prefs().contains(kSeen));
  }

  void videoOpensTheWatchPage() {
    Fixture f;
    QList<QUrl> opened;
    f.c.overrideProvider(urlLauncherProvider, [&opened](Ref<UrlLauncher>&) {
      return UrlLauncher([&opened](const QUrl& url) {
        opened << url;
        return true;
      });
    });
    openReleaseVideo(QStringLiteral("abc_123"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].path(), QStringLiteral("/watch"));
    QCOMPARE(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("v")), QStringLiteral("abc_123"));
  }
};

QTEST_MAIN(TestWhatsNewDialog)
#include "tst_whats_new_dialog.moc"
