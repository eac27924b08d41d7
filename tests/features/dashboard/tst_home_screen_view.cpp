// The home screen in a window (zone Asia/Jakarta): the layout switch, cards that take no space,
// the update banner's close, the history link's sheet, and the mosque board of an injected
// tabletop posture with its keep-awake calls; the verse card's share sheet.
#include "app/core/device/device_channel.h"
#include "app/core/fold/fold_info.h"
#include "app/core/hijri/hijri_cells.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/assets.h"
#include "app/domain/history/history_cells.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/update/update_check.h"
#include "app/features/dashboard/data/home_rules.h"
#include "host_api/method_channel.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

extern void qml_register_types_Tavrel();

using namespace tavrel::host_api;

namespace {
const char* kPage = R"(
import QtQuick
import Tavrel
HomeScreen {
  width: 1000; height: 900
}
)";

HistoryEvent badr() {
  HistoryEvent e;
  e.id = "badr";
  e.m = 9;
  e.d = 17;
  e.yearAH = 2;
  e.title = L10n3{"Battle of Badr", std::nullopt, std::nullopt};
  e.summary = L10n3{"The first battle.", std::nullopt, std::nullopt};
  e.sources = {HistorySource{"Ibn Hisham", std::nullopt}};
  return e;
}
}  // namespace

class TestHomeScreenView : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::unique_ptr<StateContainer> _c;
  std::unique_ptr<QQuickView> _view;
  Messenger _messenger;
  MethodChannel _device{&_messenger, QStringLiteral("app.tavrel/device")};
  QList<bool> _keepOn;
  std::optional<HijriCalendar> _hijri;  // today's Hijri date, when the test sets one
  const Ayah _verse = [] {
    Ayah a;
    a.surah = 2;
    a.ayah = 255;
    a.arabic = QStringLiteral("ٱللَّهُ");
    a.translationEn = QStringLiteral("Allah");
    return a;
  }();

  static QQuickItem* findItem(QQuickItem* from, const QString& name) {
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems()) {
      if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
  }
  QQuickItem* find(const char* name) { return findItem(_view->contentItem(), QString::fromLatin1(name)); }
  bool shows(const char* name) {
    QQuickItem* item = find(name);
    return item && item->isVisible() && item->height() > 0;
  }
  void click(QQuickItem* item) {
    QVERIFY(item);
    QTest::mouseClick(_view.get(), Qt::LeftButton, {},
                      item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
  }

  // A container at Wednesday 10 June 2026, 09:00, and the home at `history` (none: "").
  void open(const QString& history = QString(), int width = 1000) {
    _c = std::make_unique<StateContainer>();
    const QString dir = _dir.path();
    test_app::useFolders(*_c, dir);
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 0));
    test_app::useClock(*_c, [now] { return now; });
    _c->overrideProvider(home::detail::dailyVerseProvider,
                         [a = _verse](Ref<QFuture<Ayah>>&) { return QtFuture::makeReadyFuture(a); });
    _c->overrideProvider(updateInfoProvider, [](Ref<QFuture<UpdateInfo>>&) {
      return QtFuture::makeReadyFuture(
          UpdateInfo{"1.0.0", QString("1.1.0"), QUrl("https://example.org/setup.exe"), UpdateChannel::windows});
    });
    _c->overrideProvider(historyEventsProvider, [](Ref<HistoryEvents>&) { return HistoryEvents{badr()}; });
    _c->overrideProvider(todayHistoryProvider, [](Ref<HistoryEvents>&) { return HistoryEvents{}; });
    if (_hijri) _c->overrideProvider(hijriTodayProvider, [h = *_hijri](Ref<HijriCalendar>&) { return h; });
    StateContainer::setInstance(_c.get());
    _c->read(routerProvider)->go(history.isEmpty() ? QStringLiteral("/home") : "/home?history=" + history);

    _view = std::make_unique<QQuickView>();
    _view->engine()->addImportPath(QStringLiteral("qrc:/"));
    _view->setResizeMode(QQuickView::SizeRootObjectToView);
    _view->resize(width, 900);
    QQmlComponent component(_view->engine());
    component.setData(kPage, QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    QObject* page = component.createWithInitialProperties(
        history.isEmpty() ? QVariantMap{} : QVariantMap{{QStringLiteral("history"), history}});
    QVERIFY2(page, qPrintable(component.errorString()));
    _view->setContent(QUrl(), &component, page);
    _view->show();
    QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
  }

 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    qml_register_types_Tavrel();
    _device.setMethodCallHandler([this](const codec::MethodCall& call, std::unique_ptr<MethodResult> r) {
      if (call.method == u"keepScreenOn") _keepOn << call.argument.toBool();
      r->success();
    });
    DeviceChannel::setMessenger(&_messenger);
  }
  void cleanupTestCase() { DeviceChannel::setMessenger(nullptr); }

  void cleanup() {
    FoldScope::inject(std::nullopt);
    _view.reset();
    StateContainer::setInstance(nullptr);
    _c.reset();
    _keepOn.clear();
    _hijri.reset();
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
  }

  // Two columns from 900 pixels; below, one. Cards without data take no space.
  void layoutAndEmptyCards() {
    open();
    QTRY_VERIFY(find("home-two-column"));
    QVERIFY(!shows("on-this-day"));
    QVERIFY(!shows("continue-reading-tile"));
    QTRY_VERIFY(shows("daily-verse-card"));
    _view->resize(899, 900);
    QTRY_VERIFY(find("home-one-column"));
    QVERIFY(!find("home-two-column"));
  }

  // The verse card's share button opens the share sheet on the verse; its copy row closes it and
  // puts the verse's copy text in the home's language on the clipboard.
  void verseShare() {
    open();
    QTRY_VERIFY(shows("verse-share"));
    click(find("verse-share"));
    QTRY_VERIFY(shows("share-copy"));
    QVERIFY(_view->contentItem()->findChild<QObject*>(QStringLiteral("shareSheet")));
    const SharePayload payload = ayahSharePayload(_verse, QStringLiteral("en"));
    QVERIFY(find("shareTitle")->property("text").toString().contains(payload.reference));
    QGuiApplication::clipboard()->clear();
    click(find("share-copy"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), formatCopyText(payload));
    QTRY_VERIFY(!_view->contentItem()->findChild<QObject*>(QStringLiteral("shareSheet")));  // closed and gone
  }

  // The banner shows for a newer version; X hides it while the screen lives.
  void updateBannerCloses() {
    open();
    QTRY_VERIFY(shows("update-banner"));
    click(find("update-banner-close"));
    QTRY_VERIFY(!shows("update-banner"));
  }

  // 9 Dhu al-Hijjah: the Arafah strip offers the fasting reminder, once a place is saved.
  void stripOffersTheFast() {
    HijriCalendar arafah;
    arafah.hijriDay = 9;
    arafah.hMonth = 12;
    arafah.hYear = 1447;
    _hijri = arafah;
    open();
    QTRY_VERIFY(find("remind-fast"));
    QVERIFY(!find("remind-fast")->isVisible());
    awaitResult(_c->read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.copyWith({.locationLat = -6.2, .locationLng = 106.85});
    }));
    QTRY_VERIFY(shows("remind-fast"));
  }

  // A link to an unknown event: no sheet, the query stays. A known one: its sheet; dismissed, the
  // home drops the query.
  void historyLink() {
    open("uhud");
    QTest::qWait(100);
    QVERIFY(!find("history-read-more"));
    QCOMPARE(_c->read(routerProvider)->location(), "/home?history=uhud");
    cleanup();

    open("badr");
    QTRY_VERIFY(find("history-read-more"));
    QTest::keyClick(_view.get(), Qt::Key_Escape);
    QTRY_COMPARE(_c->read(routerProvider)->location(), QStringLiteral("/home"));
  }

  // An injected tabletop posture shows the board and keeps the display awake (without a place only
  // the set-location button below the fold); close shows the dashboard and lets the display sleep;
  // leaving the posture and taking it again shows the board again.
  void mosqueBoard() {
    FoldScope::inject(FoldInfo{FoldPosture::tabletop, std::nullopt});
    open();
    QTRY_VERIFY(shows("mosque-board"));
    QTRY_COMPARE(_keepOn, QList<bool>{true});
    QVERIFY(!shows("home-flick"));
    QVERIFY(shows("mosque-board-set-location"));
    QVERIFY(!find("mosque-board-fajr"));
    QQuickItem* close = nullptr;
    for (QQuickItem* item : find("mosque-board")->findChildren<QQuickItem*>(QStringLiteral("tabletop-close"))) {
      if (item->isVisible()) close = item;
    }
    click(close);
    QTRY_VERIFY(!find("mosque-board"));
    QVERIFY(shows("home-flick"));
    QTRY_COMPARE(_keepOn, (QList<bool>{true, false}));

    FoldScope::inject(FoldInfo{});
    FoldScope::inject(FoldInfo{FoldPosture::tabletop, std::nullopt});
    QTRY_VERIFY(shows("mosque-board"));
  }
};

int main(int argc, char** argv) {
  qputenv("TZ", "Asia/Jakarta");
  tzset();
  // A QApplication, as the program runs: QtTest's mouse helpers take qApp for one.
  QApplication app(argc, argv);
  TestHomeScreenView test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_home_screen_view.moc"
