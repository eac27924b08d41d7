#pragma once
// A screen over content packs in a real window, served by a scripted server: "/v1/manifest"
// answers the catalogue of the given packs, every other path the archive in `archive` (404 while it
// is empty), in chunks when `chunkDelayMs` is set.

#include "app/core/remote/http_client.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/pack_fixtures.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QDateTime>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

struct PackScreen {
  using Packs = QList<std::pair<QString, const char*>>;  // id and catalogue kind

  QTemporaryDir dir;
  HttpFixtureServer server;
  StateContainer c;
  std::unique_ptr<QQuickView> view = std::make_unique<QQuickView>();
  QStringList warnings;
  QByteArray catalogueBody;
  QByteArray archive;
  int chunkDelayMs = 0;
  QUrl source;

  PackScreen(const Packs& packs, QUrl qml) : source(std::move(qml)) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [id, type] : packs) {
      list.push_back(pack_fixtures::entryJson(
          id, type, 2, server.url(QStringLiteral("/packs/") + id + QStringLiteral(".zip")).toString(),
          QStringLiteral("skip"), 1572864));
    }
    catalogueBody = pack_fixtures::catalogue(list);
    server.setHandler([this](const FixtureRequest& r) {
      if (r.path() == "/v1/manifest") return FixtureAnswer::json(catalogueBody);
      if (archive.isEmpty()) return FixtureAnswer::text(404);
      FixtureAnswer a = FixtureAnswer::file(archive);
      if (chunkDelayMs) a.withChunks(4096, chunkDelayMs);
      return a;
    });
    test_app::useFolders(c, dir.path());
    c.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    StateContainer::setInstance(&c);
  }
  ~PackScreen() {
    view.reset();
    c.read(appDatabaseProvider)->close();
    StateContainer::setInstance(nullptr);
  }
  void load(QSize size, const QVariantMap& properties = {}) {
    view->setInitialProperties(properties);
    quick_test::loadView(*view, source, size, warnings);
  }
  QQuickItem* item(const QString& name) const { return quick_test::shownIn(view->rootObject(), name); }
  QQuickItem* overlayItem(const QString& name) const { return quick_test::shownIn(view->contentItem(), name); }
  bool shown(const QString& name) const { return item(name) != nullptr; }
  void click(const QString& name) {
    QQuickItem* target = item(name);
    if (!target) target = overlayItem(name);
    QVERIFY2(target, qPrintable(name));
    QMetaObject::invokeMethod(target, "clicked");
  }
  // Puts the archive of `entries` on the server.
  void serve(const QList<pack_fixtures::ZipEntry>& entries, bool store = false) {
    QTemporaryDir zips;
    QVERIFY(pack_fixtures::writeZip(zips.filePath("a.zip"), entries, store));
    archive = pack_fixtures::readFile(zips.filePath("a.zip"));
  }
  // An installed row for the pack, its folder at `folder` (made when missing).
  void seed(const QString& id, const QString& folder, qint64 version = 2) {
    QDir().mkpath(folder);
    const auto db = c.read(appDatabaseProvider);
    auto f = db->insertOrUpdate(
        db->installedPacks(),
        InstalledPacksCompanion::insert(id, version, QDateTime::currentDateTime(), 1572864, folder, "hadith")
            .toPartialRow());
    QTRY_VERIFY(f.isFinished());
  }
};
