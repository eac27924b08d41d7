/*
 * Carries a pack from its catalogue entry to a version folder with a database row, and out again.
 * The repository keeps one run per pack id: the downloader fills a ".part" file, verifies and
 * renames it, then the installer unpacks it beside the target, swaps folders and writes the row,
 * and the archive is deleted last. Folders change before the row on install and on removal alike,
 * and recovery later matches rows against folders that went missing. Between steps the chains
 * return to a context object owned by each class, while hashing, unpacking and bulk deletion run
 * off that thread.
 */
#include "app/domain/content_packs/pack_repository.h"

#include "app/core/device/device_channel.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/db_rows.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"
#include "app/core/util/off_thread.h"
#include "app/domain/content_packs/manifest_service.h"
#include "app/domain/content_packs/pack_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace {

SqlExpr rowOf(const QString& packId) { return sql::equals(QStringLiteral("pack_id"), packId); }

std::vector<InstalledPack> readRows(DbSession& s) {
  std::vector<InstalledPack> rows;
  for (const SqlRow& row : s.select({&db_tables::installedPacks(), std::nullopt, {}, std::nullopt})) {
    // A row that cannot be read is left out instead of failing the whole list, so recovery neither
    // repairs nor deletes it.
    if (auto pack = readRowOrSkip<InstalledPack>(row, db_tables::installedPacks())) rows.push_back(std::move(*pack));
  }
  return rows;
}

// Decides which folders removal may delete as versions: "v12" matches, while "v" and "v1-old" do
// not.
bool isVersionFolderName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral("^v[0-9]+$"));
  return pattern.match(name).hasMatch();
}

// A random 64-bit number in base 36, so that leftovers of an interrupted install do not clash with
// the names of a new one.
QString uniqueSuffix() { return QString::number(QRandomGenerator::global()->generate64(), 36); }

// Unpacks into a staging folder beside the target, then swaps it in. Off the interface thread.
void placeUnpacked(const QString& archive, const QString& packDir, const QString& target) {
  // Only the parent is made here, because unpack wants the staging folder itself to be absent.
  if (!QDir().mkpath(packDir)) throw PackArchiveError(QStringLiteral("cannot create %1").arg(packDir).toStdString());
  // Staging sits in the pack's own folder, so putting it in place is a rename within one directory
  // and not a copy between volumes.
  const QString staging = QDir(packDir).filePath(QStringLiteral(".staging-") + uniqueSuffix());
  try {
    pack_archive::unpack(archive, staging);
  } catch (...) {
    QDir(staging).removeRecursively();
    throw;
  }
  // With nothing at the target, one rename finishes the job, for example when v4 arrives beside
  // v3.
  if (!QFileInfo::exists(target)) {
    if (QDir().rename(staging, target)) return;
    QDir(staging).removeRecursively();
    throw PackArchiveError(QStringLiteral("cannot move the pack into %1").arg(target).toStdString());
  }
  // The version is installed already (its row was lost, or it is written afresh): set the old
  // folder aside until the new one is in place.
  const QString old = QDir(packDir).filePath(QStringLiteral(".old-") + uniqueSuffix());
  if (!QDir().rename(target, old)) {
    QDir(staging).removeRecursively();
    throw PackArchiveError(QStringLiteral("cannot replace %1").arg(target).toStdString());
  }
  // The target name is vacant until this rename succeeds, so a failure moves the old folder back
  // first. If the process ends in between, the old content stays under its ".old-" name.
  if (!QDir().rename(staging, target)) {
    QDir().rename(old, target);
    QDir(staging).removeRecursively();
    throw PackArchiveError(QStringLiteral("cannot move the pack into %1").arg(target).toStdString());
  }
  // The result is not looked at: the new folder is already in place, and a leftover goes when the
  // pack is removed.
  QDir(old).removeRecursively();
}

// Deletes the pack's version folders and what an interrupted install left, then the pack's folder
// once empty. Off the interface thread.
void removeVersionFolders(const QString& packDir) {
  QDir dir(packDir);
  if (!dir.exists()) return;
  // Hidden is needed because staging and set-aside names begin with a dot. Links are left out so
  // that deletion does not reach a folder elsewhere through one.
  const auto names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
  for (const QString& name : names) {
    if (isVersionFolderName(name) || name.startsWith(QLatin1String(".staging-")) ||
        name.startsWith(QLatin1String(".old-"))) {
      QDir(dir.filePath(name)).removeRecursively();
    }
  }
  // Hidden and system entries count as content here, so a folder that holds anything else stays,
  // together with what it holds.
  if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    QDir(QFileInfo(packDir).absolutePath()).rmdir(QFileInfo(packDir).fileName());
  }
}

}  // namespace

// For an entry at version 5, an installed 4 gives updateAvailable, while 5 or 6 gives installed,
// so a catalogue that steps back offers no downgrade. The downloading and error states do not come
// from here.
PackState packStateFor(const PackEntry& entry, std::optional<qint64> installedVersion) {
  if (!installedVersion) return {};
  const PackStatus status = *installedVersion < entry.version ? PackStatus::updateAvailable : PackStatus::installed;
  return {status, 0, installedVersion, std::nullopt};
}

// The base is initialised first, so the message reads both strings before they are moved into the
// members.
ChecksumMismatchException::ChecksumMismatchException(QString expected, QString actual)
    : std::runtime_error(("Checksum mismatch: expected " + expected + ", got " + actual).toStdString()),
      _expected(std::move(expected)),
      _actual(std::move(actual)) {}

// --- downloader

PackDownloader::PackDownloader(std::shared_ptr<QNetworkAccessManager> client, DownloadOptions options)
    : _client(std::move(client)), _options(std::move(options)), _context(std::make_unique<QObject>()) {}

PackDownloader::~PackDownloader() = default;

DownloadOptions PackDownloader::defaultOptions() {
  DownloadOptions options;
  options.attempts = 4;
  options.retryUnit = std::chrono::seconds(1);
  return options;
}

QFuture<void> PackDownloader::download(const QUrl& url, const QString& archiveFile, const QString& expectedDigest,
                                       std::function<void(double)> onProgress) {
  const QString part = archiveFile + QStringLiteral(".part");
  QObject* context = _context.get();
  return downloadWithResume(_client, std::move(onProgress), part, url, _options)
      .then(context,
            [context, part, expectedDigest]() -> QFuture<QString> {
              // An empty result stands for "nothing to compare" in the next step, which then goes
              // straight on to the rename.
              if (expectedDigest.isEmpty() || expectedDigest == QLatin1String("skip")) {
                return QtFuture::makeReadyFuture(QString());
              }
              return runOffThread(context, [part] { return sha256OfFile(part); });
            })
      .unwrap()
      .then(context, [part, archiveFile, expectedDigest](const QString& actual) {
        // The catalogue may give its digest in upper case, whereas the computed one is lower case,
        // so only the expected side is folded.
        if (!actual.isEmpty() && actual != expectedDigest.toLower()) {
          // A part file with the wrong content has to go, or the next download would resume from
          // it instead of starting afresh.
          QFile::remove(part);
          throw ChecksumMismatchException(expectedDigest, actual);
        }
        // QFile::rename does not overwrite, so an archive left by an earlier run has to be removed
        // first.
        if (QFileInfo::exists(archiveFile)) QFile::remove(archiveFile);
        if (!QFile::rename(part, archiveFile)) {
          QFile::remove(part);
          throw PackArchiveError(QStringLiteral("cannot keep the download as %1").arg(archiveFile).toStdString());
        }
      });
}

// --- installer

PackInstaller::PackInstaller(std::shared_ptr<AppDatabase> db, QString root, ClockFn clock)
    : _db(std::move(db)),
      _root(QDir::cleanPath(QDir(root).absolutePath())),
      _clock(clock ? std::move(clock) : ClockFn([] { return QDateTime::currentDateTime(); })),
      _context(std::make_unique<QObject>()) {}

PackInstaller::~PackInstaller() = default;

// The empty answer for an unsafe id is tested by the callers before they touch the disk: install
// fails on it, and recoverMissing drops the row.
QString PackInstaller::versionFolder(const QString& packId, qint64 version) const {
  if (!PackEntry::isSafeId(packId)) return {};
  return QDir(QDir(_root).filePath(packId)).filePath(QStringLiteral("v") + QString::number(version));
}

// Tests the text of the path first and its resolved form second. cleanPath folds ".." away, so
// <root>/a/../../x fails the prefix test, and the added slash keeps a sibling such as "packs2"
// from passing for "packs".
bool PackInstaller::isInsideRoot(const QString& path) const {
  if (path.isEmpty() || QFileInfo(path).isRelative()) return false;
  const QString clean = QDir::cleanPath(path);
  if (!clean.startsWith(_root + u'/')) return false;
  // A link inside the root may lead out of it.
  const QString real = QFileInfo(clean).canonicalFilePath();
  // The root is resolved as well, since it may itself be reached through a link, and a resolved
  // path would then not begin with the unresolved root. A path that does not exist resolves to an
  // empty string and passes on its text alone, so callers check separately that the folder is
  // there.
  const QString realRoot = QFileInfo(_root).canonicalFilePath();
  return real.isEmpty() || (!realRoot.isEmpty() && real.startsWith(realRoot + u'/'));
}

// The row is written only after the folder is in place, so it does not name a half-unpacked
// version. If that write fails, the new folder remains without a fresh row, and a repeated install
// replaces it by way of the set-aside folder.
QFuture<QString> PackInstaller::install(const QString& packId, qint64 version, PackType type, qint64 sizeBytes,
                                        const QString& archiveFile) {
  QObject* context = _context.get();
  const QString target = versionFolder(packId, version);
  // Built even from an unsafe id, but used only once the target has been found non-empty.
  const QString packDir = QDir(_root).filePath(packId);
  auto db = _db;
  const ClockFn clock = _clock;
  return startChain()
      .then(context,
            [=] {
              // Thrown inside the chain, so a bad id reaches the caller through the future like
              // the other failures.
              if (target.isEmpty()) {
                throw PackArchiveError(
                    QStringLiteral("the pack id \"%1\" cannot name a folder").arg(packId).toStdString());
              }
              return runOffThread(context, [=] {
                placeUnpacked(archiveFile, packDir, target);
                return target;
              });
            })
      .unwrap()
      .then(context,
            [=](const QString& folder) {
              const auto row = InstalledPacksCompanion::insert(packId, version, readClock(clock), sizeBytes, folder,
                                                               pack_type::storedName(type));
              return db->insertOrUpdate(db_tables::installedPacks(), row.toPartialRow()).then(context, [folder] {
                return folder;
              });
            })
      .unwrap();
}

// Folders go first and the row last. If the work stops in between, the row is still there for a
// second removal or for recoverMissing. The other order could leave folders that a later call
// skips, because a pack without a row is not touched.
QFuture<void> PackInstaller::remove(const QString& packId) {
  QObject* context = _context.get();
  auto db = _db;
  const QString packDir = PackEntry::isSafeId(packId) ? QDir(_root).filePath(packId) : QString();
  return db->selectSingle({&db_tables::installedPacks(), rowOf(packId), {}, 1})
      .then(context,
            [=](const std::optional<SqlRow>& row) -> QFuture<void> {
              if (!row) return QtFuture::makeReadyFuture();
              // No folder is made for such an id, so only its row has to go.
              if (packDir.isEmpty()) return db->remove(db_tables::installedPacks(), rowOf(packId)).then([](qint64) {});
              return runOffThread(context,
                                  [packDir] {
                                    removeVersionFolders(packDir);
                                    return true;
                                  })
                  .then(context, [=](bool) { return db->remove(db_tables::installedPacks(), rowOf(packId)); })
                  .unwrap()
                  .then([](qint64) {});
            })
      .unwrap();
}

// --- repository

struct PackRepository::Running {
  // The caller that started the run stands in these lists beside those that joined. A caller
  // without a callback adds only a promise, so the two lists may differ in length and are not
  // matched by index.
  std::vector<std::function<void(double)>> listeners;
  std::vector<std::shared_ptr<QPromise<void>>> waiting;
};

PackRepository::PackRepository(std::shared_ptr<AppDatabase> db, std::shared_ptr<PackDownloader> downloader,
                               std::shared_ptr<PackInstaller> installer, QString tempDir)
    : _db(std::move(db)),
      _downloader(std::move(downloader)),
      _installer(std::move(installer)),
      _tempDir(std::move(tempDir)),
      _context(std::make_unique<QObject>()) {}

PackRepository::~PackRepository() = default;

QString PackRepository::defaultRoot(const QString& documentsDir) {
  const QString root = QDir(documentsDir).filePath(QStringLiteral("packs"));
  QDir().mkpath(root);
  return root;
}

QFuture<void> PackRepository::download(const PackEntry& entry, std::function<void(double)> onProgress) {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> mine = promise->future();
  // Runs are matched by id alone, so the first caller's entry decides the address, version and
  // digest for everyone who joins.
  if (auto it = _running.find(entry.id); it != _running.end()) {
    if (onProgress) it->second->listeners.push_back(std::move(onProgress));
    it->second->waiting.push_back(promise);
    return mine;
  }
  auto run = std::make_shared<Running>();
  if (onProgress) run->listeners.push_back(std::move(onProgress));
  run->waiting.push_back(promise);
  // Registered before the chain starts, so a call made from a progress report already finds this
  // run.
  _running[entry.id] = run;

  QObject* context = _context.get();
  // The id becomes a file name here, so it must pass the same test as for folders. An unsafe id
  // and a missing temporary folder both leave the name empty, which the first step turns into a
  // failure.
  const QString archive = _tempDir.isEmpty() || !PackEntry::isSafeId(entry.id)
                              ? QString()
                              : QDir(_tempDir).filePath(entry.id + QStringLiteral(".zip"));
  if (entry.sha256.isEmpty() || entry.sha256 == QLatin1String("skip")) diag(lcPacks(), "not verified", entry.id);
  auto downloader = _downloader;
  auto installer = _installer;
  auto progress = [run](double fraction) {
    // By index: a caller that joins from inside a report adds a listener to this very list.
    for (std::size_t i = 0; i < run->listeners.size(); ++i) run->listeners[i](fraction);
  };
  startChain()
      .then(context,
            [=] {
              if (archive.isEmpty()) throw PackArchiveError("no private folder for the download");
              QDir().mkpath(QFileInfo(archive).absolutePath());
              return downloader->download(QUrl(entry.url), archive, entry.sha256, progress);
            })
      .unwrap()
      .then(context, [=] { return installer->install(entry.id, entry.version, entry.type, entry.sizeBytes, archive); })
      .unwrap()
      .then(context,
            [=](const QString&) {
              BackupExclusion::exclude(installer->root());
              // Unlinking hundreds of megabytes takes a while.
              return runOffThread(context, [archive] { return QFile::remove(archive); });
            })
      .unwrap()
      .then(context, [this, id = entry.id, run](QFuture<bool> done) {
        // This step takes the future itself and not its value, so it also runs after a failure and
        // frees the id either way. The id is freed before the promises finish, so a waiter that
        // asks again from its continuation starts a new run instead of joining a finished one.
        if (auto it = _running.find(id); it != _running.end() && it->second == run) _running.erase(it);
        std::exception_ptr failure;
        try {
          done.waitForFinished();
        } catch (...) {
          failure = std::current_exception();
        }
        // Each waiter gets the same outcome. finish() is needed after an exception too, because it
        // closes what start() opened.
        for (const auto& p : run->waiting) {
          if (failure) p->setException(failure);
          p->finish();
        }
      });
  return mine;
}

QFuture<PackState> PackRepository::stateFor(const PackEntry& entry) {
  return _db->selectSingle({&db_tables::installedPacks(), rowOf(entry.id), {}, 1})
      .then(_context.get(), [entry](const std::optional<SqlRow>& row) {
        std::optional<qint64> version;
        if (row) {
          // An unreadable row counts as no row, so the entry shows as not downloaded.
          if (auto pack = readRowOrSkip<InstalledPack>(*row, db_tables::installedPacks())) version = pack->version;
        }
        return packStateFor(entry, version);
      });
}

QFuture<void> PackRepository::remove(const QString& packId) { return _installer->remove(packId); }

QFuture<QStringList> PackRepository::recoverMissing() {
  auto installer = _installer;
  // Reading and changing the rows in one transaction keeps another write from slipping in between.
  return _db->transaction([installer](DbSession& s) {
    QStringList gone;
    for (const InstalledPack& pack : readRows(s)) {
      // Both tests are needed: a folder outside the root does not count even when it exists, and a
      // path inside the root may be gone.
      if (installer->isInsideRoot(pack.path) && QFileInfo(pack.path).isDir()) continue;
      const QString expected = installer->versionFolder(pack.packId, pack.version);
      // Once the documents folder has moved, a row naming /old/packs/dunes/v3 fails the test
      // above, but <root>/dunes/v3 exists. Only its path is rewritten then, and the id is not
      // reported as gone.
      if (!expected.isEmpty() && QFileInfo(expected).isDir()) {
        PartialRow change;
        change.set(QStringLiteral("path"), expected);
        s.update(db_tables::installedPacks(), rowOf(pack.packId), change);
        continue;
      }
      s.remove(db_tables::installedPacks(), rowOf(pack.packId));
      gone.append(pack.packId);
    }
    return gone;
  });
}

// --- cells

Provider<std::shared_ptr<PackRepository>> packRepositoryProvider(
    "packRepository", [](Ref<std::shared_ptr<PackRepository>>& ref) {
      const auto db = ref.read(appDatabaseProvider);
      const QString root = PackRepository::defaultRoot(ref.read(documentsDirProvider));
      auto downloader = std::make_shared<PackDownloader>(ref.read(httpClientProvider));
      auto installer = std::make_shared<PackInstaller>(db, root, ref.read(clockProvider));
      return std::make_shared<PackRepository>(db, std::move(downloader), std::move(installer),
                                              ref.read(tempDirProvider));
    });

// None means that the table has not been read yet, whereas an empty map means that it was read and
// gave no pack.
Provider<std::optional<InstalledPackVersions>> installedPackIdsProvider(
    "installedPackIds", [](Ref<std::optional<InstalledPackVersions>>& ref) {
      auto watch = ref.watch(appDatabaseProvider)
                       ->watch<InstalledPackVersions>({&db_tables::installedPacks()}, [](DbSession& s) {
                         InstalledPackVersions versions;
                         for (const InstalledPack& pack : readRows(s)) versions[pack.packId] = pack.version;
                         return versions;
                       });
      auto set = ref.setter();
      // The connection belongs to the watch, so it gets the bare pointer: a shared one would make
      // the watch keep itself alive. The dispose step below holds the owning reference.
      QObject::connect(watch.get(), &DbWatchBase::updated, watch.get(), [w = watch.get(), set] { set(w->value()); });
      ref.onDispose([watch] { watch->disconnect(); });
      return std::optional<InstalledPackVersions>();
    });
