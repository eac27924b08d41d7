// The library: the filters and groups, each tile's words, and the screen in a real window over a
// scripted server: chips narrow the groups, a download moves the ring to the check, removal asks
// first, a failure shows on the tile and at the bottom, a late result changes nothing.
#include "app/core/remote/http_client.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "app/core/util/assets.h"
#include "app/domain/content_packs/pack_repository.h"
#include "app/features/library/data/library_tiles.h"
#include "app/features/library/presentation/library_screen_model.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/pack_fixtures.h"
#include "tests/support/pack_screen.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

extern void qml_register_types_Tavrel();

using namespace pack_fixtures;

namespace {

PackEntry entry(const QString& id, PackType type, qint64 size = 0, std::optional<QString> license = std::nullopt) {
  PackEntry e;
  e.id = id;
  e.type = type;
  e.title = {{QStringLiteral("en"), id}};
  e.version = 1;
  e.sizeBytes = size;
  e.license = std::move(license);
  return e;
}

QStringList groupIds(const std::vector<std::pair<PackType, std::vector<PackEntry>>>& groups) {
  QStringList out;
  for (const auto& [type, entries] : groups) {
    QStringList ids;
    for (const auto& e : entries) ids << e.id;
    out << ids.join(u',');
  }
  return out;
}

using Packs = PackScreen::Packs;

struct Screen : PackScreen {
  explicit Screen(const Packs& packs)
      : PackScreen(packs, QUrl(QStringLiteral("qrc:/Tavrel/features/library/presentation/LibraryScreen.qml"))) {}
  void show(QSize size = {900, 800}) {
    load(size);
    QTRY_VERIFY(vm() && vm()->status() != u"loading");
  }
  LibraryScreenModel* vm() const {
    return view->rootObject() ? view->rootObject()->findChild<LibraryScreenModel*>() : nullptr;
  }
  // The kinds of the groups shown, top to bottom.
  QStringList groupsShown() const {
    QList<std::pair<qreal, QString>> groups;
    for (int k = 0; k < 9; ++k) {
      if (QQuickItem* g = item(QStringLiteral("library-group-%1").arg(k))) {
        groups.append({g->mapToScene(QPointF()).y(), QString::number(k)});
      }
    }
    std::sort(groups.begin(), groups.end());
    QStringList out;
    for (const auto& g : groups) out << g.second;
    return out;
  }
};

}  // namespace

class TestLibraryScreen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }
  void cleanup() { QCoreApplication::sendPostedEvents(); }

  // --- words and groups

  void tileTexts() {
    QCOMPARE(library::subtitle(entry("a", PackType::hadith, 0)), QStringLiteral("0.0 MB"));
    QCOMPARE(library::subtitle(entry("a", PackType::hadith, 1572864)), QStringLiteral("1.5 MB"));
    // In the Arabic interface, its digits and its word for the unit.
    QCOMPARE(library::subtitle(entry("a", PackType::hadith, 1572864), QStringLiteral("ar")),
             QStringLiteral("١.٥ ميغابايت"));
    QCOMPARE(library::subtitle(entry("a", PackType::hadith, 1572864, QStringLiteral("CC BY 4.0"))),
             QStringLiteral("1.5 MB  ·  CC BY 4.0"));
    QCOMPARE(library::ringPercent(0.426), QStringLiteral("42"));
    QCOMPARE(library::ringPercent(0.29), QStringLiteral("29"));
    QCOMPARE(library::ringPercent(0), QStringLiteral("0"));
    QCOMPARE(library::ringPercent(1), QStringLiteral("100"));
    QCOMPARE(library::ringPercent(std::nan("")), QStringLiteral("0"));

    const AppLocalizations en(u"en");
    QCOMPARE(library::accessibleState({PackStatus::downloading, 0.426, {}, {}}, en), QStringLiteral("Downloading 42%"));
    QCOMPARE(library::accessibleState({}, en), QStringLiteral("Not downloaded"));
    QCOMPARE(library::accessibleState({PackStatus::installed, 0, 3, {}}, en), QStringLiteral("Installed"));
    QCOMPARE(library::accessibleState({PackStatus::error, 0, {}, QStringLiteral("HTTP 404")}, en),
             QStringLiteral("Download failed: HTTP 404"));
    // The headings and the chips read in the interface language.
    const AppLocalizations ar(u"ar");
    QCOMPARE(library::heading(PackType::quranAudio, ar), QStringLiteral("القرّاء"));
    QCOMPARE(library::heading(PackType::unknown, ar), QStringLiteral("أخرى"));
    QCOMPARE(library::filterLabel(QStringLiteral("tafsir"), ar), QStringLiteral("التفسير"));
    QCOMPARE(library::heading(PackType::hadith, AppLocalizations(u"id")), QStringLiteral("Hadis"));
    QCOMPARE(library::filterLabel(QStringLiteral("other"), en), QStringLiteral("More"));
  }

  void groupsByFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("all: kinds in order of first occurrence")
        << "all" << QStringList{"h1,h2", "q1", "t1", "c1", "f1", "x1", "a1"};
    QTest::newRow("quran: text, translations and audio") << "quran" << QStringList{"q1", "t1", "a1"};
    QTest::newRow("tafsir") << "tafsir" << QStringList{};
    QTest::newRow("hadith") << "hadith" << QStringList{"h1,h2"};
    QTest::newRow("other: fiqh, content and unknown") << "other" << QStringList{"c1", "f1", "x1"};
  }
  void groupsByFilter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, groups);
    const std::vector<PackEntry> packs = {entry("h1", PackType::hadith),           entry("q1", PackType::quranText),
                                          entry("t1", PackType::quranTranslation), entry("c1", PackType::content),
                                          entry("h2", PackType::hadith),           entry("f1", PackType::fiqh),
                                          entry("x1", PackType::unknown),          entry("a1", PackType::quranAudio)};
    QCOMPARE(groupIds(library::groups(packs, filter)), groups);
  }

  // --- the screen

  void chipsNarrowTheGroups() {
    Screen s(Packs{{"bukhari", "hadith"}, {"uthmani", "quran_text"}, {"stories", "content"}});
    s.show();
    QTRY_COMPARE(s.groupsShown(), (QStringList{"4", "0", "6"}));
    QVERIFY(!s.shown("library-empty"));
    s.click("library-filter-quran");
    QCOMPARE(s.vm()->filter(), QStringLiteral("quran"));
    QTRY_COMPARE(s.groupsShown(), QStringList{"0"});
    s.click("library-filter-dua");
    QTRY_COMPARE(s.groupsShown(), QStringList{});
    QVERIFY(s.shown("library-empty"));
    s.click("library-filter-other");
    QTRY_COMPARE(s.groupsShown(), QStringList{"6"});
    QCOMPARE(s.item("pack-stories-subtitle")->property("text").toString(), QStringLiteral("\u20661.5 MB\u2069"));
    QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(u'\n')));
  }

  void downloadMovesTheRingThenShowsTheCheck() {
    Screen s(Packs{{"bukhari", "hadith"}});
    QTemporaryDir zips;
    QVERIFY(writeZip(zips.filePath("a.zip"), {{QStringLiteral("hadiths.json"), QByteArray(64 * 1024, 'h')}},
                     /*store=*/true));
    s.archive = readFile(zips.filePath("a.zip"));
    s.chunkDelayMs = 20;
    s.show();
    QVERIFY(s.shown("pack-bukhari-download"));
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    s.click("pack-bukhari");
    QVERIFY(s.shown("pack-bukhari-ring"));
    QCOMPARE(s.item("pack-bukhari-ring-label")->property("text").toString(), QStringLiteral("0"));
    QTRY_VERIFY(s.vm()->stateOf("bukhari").progress > 0);
    QVERIFY(s.item("pack-bukhari-ring-label")->property("text").toString().toInt() > 0);
    QTRY_VERIFY(s.shown("pack-bukhari-check"));
    QVERIFY(s.shown("pack-bukhari-delete"));
    QVERIFY(!s.shown("pack-bukhari-ring"));
    QTRY_COMPARE(s.vm()->stateOf("bukhari").installedVersion, std::optional<qint64>(2));
    QVERIFY(s.item("pack-bukhari")->property("accessibleName").toString().endsWith(u", Installed"));
  }

  void removalAsksFirst() {
    Screen s(Packs{{"bukhari", "hadith"}});
    const QString folder = s.dir.filePath("documents/packs/bukhari/v2");
    s.seed("bukhari", folder);
    s.show();
    QTRY_VERIFY(s.shown("pack-bukhari-check"));

    s.click("pack-bukhari-delete");
    QTRY_VERIFY(s.overlayItem("confirm-body"));
    QCOMPARE(s.overlayItem("confirm-body")->property("text").toString(), QStringLiteral("Pack bukhari"));
    s.click("confirm-cancel");
    QTRY_VERIFY(!s.overlayItem("confirm-body"));
    QTest::qWait(50);
    QVERIFY(s.shown("pack-bukhari-check"));
    QVERIFY(QFileInfo(folder).isDir());

    s.click("pack-bukhari-delete");
    QTRY_VERIFY(s.overlayItem("library-remove-ok"));
    s.click("library-remove-ok");
    QTRY_VERIFY(s.shown("pack-bukhari-download"));
    QVERIFY(!QFileInfo::exists(folder));
    QTRY_VERIFY(s.c.read(installedPackIdsProvider)->empty());

    // Downloaded again on the same tile: the ring starts at 0.
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    s.click("pack-bukhari");
    QVERIFY(s.shown("pack-bukhari-ring"));
    QCOMPARE(s.item("pack-bukhari-ring-label")->property("text").toString(), QStringLiteral("0"));
    QTRY_VERIFY(s.shown("pack-bukhari-error"));  // the server has no archive
  }

  // A row below the catalogue's version offers "Update"; after it, the check and the delete button.
  void updateThenInstalled() {
    Screen s(Packs{{"bukhari", "hadith"}});
    QTemporaryDir zips;
    QVERIFY(writeZip(zips.filePath("a.zip"), {{QStringLiteral("hadiths.json"), "[]"}}));
    s.archive = readFile(zips.filePath("a.zip"));
    s.seed("bukhari", s.dir.filePath("documents/packs/bukhari/v2"), 1);
    s.show();
    QTRY_VERIFY(s.shown("pack-bukhari-update"));
    QVERIFY(!s.shown("pack-bukhari-check"));
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    s.click("pack-bukhari-update");
    QTRY_VERIFY(s.shown("pack-bukhari-check"));
    QVERIFY(s.shown("pack-bukhari-delete"));
    QVERIFY(!s.shown("pack-bukhari-update"));
    QTRY_COMPARE(s.vm()->stateOf("bukhari").installedVersion, std::optional<qint64>(2));
  }

  void failureShowsOnTheTileAndBelow() {
    Screen s(Packs{{"bukhari", "hadith"}});
    s.show();
    QSignalSpy messages(s.vm(), &LibraryScreenModel::message);
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    s.click("pack-bukhari");
    QTRY_VERIFY(s.shown("pack-bukhari-error"));
    const QString url = s.server.url("/packs/bukhari.zip").toString();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), "Download failed: HTTP 404 for " + url);
    QCOMPARE(s.vm()->stateOf("bukhari").error, std::optional<QString>("HTTP 404 for " + url));
    // A tap on a tile in error does nothing.
    s.click("pack-bukhari");
    QTest::qWait(50);
    QCOMPARE(s.server.requestCount(), 2);  // the catalogue and the one archive request
  }

  void lateResultChangesNothing() {
    Screen s(Packs{{"bukhari", "hadith"}});
    QTemporaryDir zips;
    QVERIFY(writeZip(zips.filePath("a.zip"), {{QStringLiteral("hadiths.json"), QByteArray(64 * 1024, 'h')}}, true));
    s.archive = readFile(zips.filePath("a.zip"));
    s.chunkDelayMs = 10;
    s.show();
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    s.click("pack-bukhari");
    QVERIFY(s.c.read(packRepositoryProvider)->isDownloading("bukhari"));
    s.view.reset();  // the screen closes mid-download
    QTRY_VERIFY(!s.c.read(packRepositoryProvider)->isDownloading("bukhari"));
    QTRY_COMPARE(s.c.read(installedPackIdsProvider), std::optional<InstalledPackVersions>({{"bukhari", 2}}));
    s.view = std::make_unique<QQuickView>();
    s.show();
    QTRY_VERIFY(s.shown("pack-bukhari-check"));
  }
};

QTEST_MAIN(TestLibraryScreen)
#include "tst_library_screen.moc"
