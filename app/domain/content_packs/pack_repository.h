#pragma once

#include "app/core/remote/download.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/time/day_tick.h"
#include "app/domain/content_packs/content_manifest.h"

#include <QFuture>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

// Downloading, verifying, installing and removing content packs. A pack lives in the packs root
// ("packs" in the documents folder) as <root>/<pack id>/v<version>, with one row of
// "installed_packs" per pack id. Every folder this code deletes or writes lies inside the root:
// ids that could not name a folder of their own are refused, and a row whose path lies elsewhere
// counts as missing.

enum class PackStatus { notDownloaded, downloading, installed, updateAvailable, error };

struct PackState {
  PackStatus status = PackStatus::notDownloaded;
  double progress = 0;
  std::optional<qint64> installedVersion;
  std::optional<QString> error;

  friend bool operator==(const PackState&, const PackState&) = default;
};

// The state of an entry given the installed row's version (none: no row). A row at the entry's
// version or above is installed; below it, an update is available. The folder is not looked at.
PackState packStateFor(const PackEntry& entry, std::optional<qint64> installedVersion);

// The downloaded archive's digest is not the one the catalogue gives.
class ChecksumMismatchException : public std::runtime_error {
 public:
  ChecksumMismatchException(QString expected, QString actual);
  const QString& expected() const { return _expected; }
  const QString& actual() const { return _actual; }

 private:
  QString _expected;
  QString _actual;
};

// Fetches an archive with resume (4 attempts, waits of 1, 2 and 3 s) into "<archive>.part", checks
// its SHA-256 off the interface thread, then moves it to the archive's name. An expected digest
// that is empty or exactly "skip" checks nothing (one line "[packs] not verified: <archive>").
class PackDownloader {
 public:
  explicit PackDownloader(std::shared_ptr<QNetworkAccessManager> client, DownloadOptions options = defaultOptions());
  ~PackDownloader();
  static DownloadOptions defaultOptions();

  QFuture<void> download(const QUrl& url, const QString& archiveFile, const QString& expectedDigest,
                         std::function<void(double)> onProgress);

 private:
  std::shared_ptr<QNetworkAccessManager> _client;
  DownloadOptions _options;
  std::unique_ptr<QObject> _context;
};

// Unpacks archives into version folders and keeps the rows. An archive is unpacked into a staging
// folder beside the target and moved into place only once it is whole, so a failure leaves the
// installed folder and its row as they were.
class PackInstaller {
 public:
  // An empty clock reads the system's.
  PackInstaller(std::shared_ptr<AppDatabase> db, QString root, ClockFn clock = {});
  ~PackInstaller();

  const QString& root() const { return _root; }
  // <root>/<id>/v<version>; empty for an id that cannot name a folder.
  QString versionFolder(const QString& packId, qint64 version) const;
  // Whether `path` names a folder strictly inside the root (links resolved where they exist).
  bool isInsideRoot(const QString& path) const;

  // The installed version folder. Writes or replaces the pack's row; an earlier version's folder
  // stays.
  QFuture<QString> install(const QString& packId, qint64 version, PackType type, qint64 sizeBytes,
                           const QString& archiveFile);
  // Deletes every version folder of the pack, the pack's folder once empty, and its row; nothing
  // without a row.
  QFuture<void> remove(const QString& packId);

 private:
  std::shared_ptr<AppDatabase> _db;
  QString _root;
  ClockFn _clock;
  std::unique_ptr<QObject> _context;
};

// The one entry point of the screens.
class PackRepository {
 public:
  PackRepository(std::shared_ptr<AppDatabase> db, std::shared_ptr<PackDownloader> downloader,
                 std::shared_ptr<PackInstaller> installer, QString tempDir);
  ~PackRepository();

  // "packs" in `documentsDir`, created when missing.
  static QString defaultRoot(const QString& documentsDir);

  // Downloads, verifies and installs the entry. One download per pack id at a time: a call for an
  // id already on its way joins it (its progress and outcome), without a second request.
  QFuture<void> download(const PackEntry& entry, std::function<void(double)> onProgress);
  QFuture<PackState> stateFor(const PackEntry& entry);
  QFuture<void> remove(const QString& packId);
  // Rows whose folder is gone: pointed at <root>/<id>/v<version> when that exists, else deleted.
  // The answer lists the deleted rows' ids in table order.
  QFuture<QStringList> recoverMissing();

  bool isDownloading(const QString& packId) const { return _running.count(packId) > 0; }
  const std::shared_ptr<PackInstaller>& installer() const { return _installer; }

 private:
  struct Running;
  std::shared_ptr<AppDatabase> _db;
  std::shared_ptr<PackDownloader> _downloader;
  std::shared_ptr<PackInstaller> _installer;
  QString _tempDir;
  std::map<QString, std::shared_ptr<Running>> _running;
  std::unique_ptr<QObject> _context;
};

extern Provider<std::shared_ptr<PackRepository>> packRepositoryProvider;

// Each installed pack id with its row's version: one watched read of "installed_packs" that every
// tile shares, so a tile works out its state in memory. Empty until the first answer.
using InstalledPackVersions = std::map<QString, qint64>;
extern Provider<std::optional<InstalledPackVersions>> installedPackIdsProvider;
