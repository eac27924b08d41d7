/*
 * Loads a hadith collection from an installed pack into memory and searches it. A request for a
 * book goes from the provider to the repository, which looks up the pack's folder in the database,
 * then finds, reads and parses the file on a worker thread. Parsing fills entries and folded
 * search keys under the same index, and a search returns those indexes, not hadith numbers. The
 * provider also watches the pack's installed version and drops the book when that version changes
 * or goes.
 */
#include "app/features/hadith/data/hadith_book.h"

#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "app/core/util/json_strict_parse.h"
#include "app/core/util/off_thread.h"
#include "app/core/util/search_fold.h"
#include "app/domain/content_packs/pack_repository.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void failHadiths(const std::string& text) { throw HadithFormatError("hadiths.json: " + text); }

QString optionalText(const Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  // A missing key and a null both give an empty text; only a value of another type is an error.
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) failHadiths(where + ": " + key + " is not text");
  const std::string& text = it->get_ref<const std::string&>();
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

HadithEntry HadithEntry::fromJson(const Json& value) {
  if (!value.is_object()) failHadiths("an element is not an object");
  const auto id = value.find("id");
  if (id == value.end() || id->is_null()) failHadiths("an element has no id");
  HadithEntry e;
  // The JSON library keeps non-negative integers as unsigned, so one above INT64_MAX has to be
  // caught before the conversion, which would change its value. Such an id falls through to the
  // last branch and fails.
  if (id->is_number_integer() && !(id->is_number_unsigned() && id->get<std::uint64_t>() > INT64_MAX)) {
    e.number = id->get<std::int64_t>();
  } else if (id->is_number_float()) {
    // A fraction is cut towards zero, so 12.9 becomes 12. The limits lie just inside the 64-bit
    // range (about 9.22e18), because casting a double beyond that range is undefined.
    const double d = std::trunc(id->get<double>());
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) failHadiths("id " + id->dump() + " is beyond 64 bits");
    e.number = static_cast<qint64>(d);
  } else {
    // The id may be a long text or a whole object here, so the message quotes 40 bytes of it at
    // most.
    failHadiths("id " + id->dump().substr(0, 40) + " is not a number within 64 bits");
  }
  const std::string where = "hadith " + std::to_string(e.number);
  e.arabic = optionalText(value, "ar", where);
  e.indonesian = optionalText(value, "id_", where);
  return e;
}

HadithBook HadithBook::parse(const QByteArray& bytes) {
  const auto document = parseJsonStrict(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  if (!document) failHadiths("not UTF-8 JSON within the nesting limit");
  if (!document->is_array()) failHadiths("not an array");
  const std::size_t count = document->size();
  HadithBook book;
  // Both vectors get their full size before the parallel part: each run then writes only to its
  // own indexes, needs no lock, and nothing is moved in memory meanwhile.
  book.entries.resize(count);
  book.searchKeys.resize(count);
  // The entries and their keys are made in parallel runs of the file; the failure reported is the
  // one of the first element at fault, as a reading in order would find it.
  struct Run {
    std::size_t begin = 0, end = 0;
    std::optional<std::pair<std::size_t, std::string>> failure;
  };
  // One core is left to the interface thread.
  const std::size_t cores = std::size_t(std::max(1, QThread::idealThreadCount() - 1));
  // A run gets at least 512 elements unless the file is smaller: 300 elements make one run, 5000
  // make nine or as many as there are cores to use.
  const std::size_t runs = std::clamp<std::size_t>(count / 512, 1, cores);
  std::vector<Run> work(runs);
  // Each run ends where the next begins, so no element is missed or read twice: 2000 elements in
  // three runs give 0-666, 666-1333 and 1333-2000, ends excluded. An empty array gives one run
  // with nothing to do.
  for (std::size_t r = 0; r < runs; ++r) work[r] = {count * r / runs, count * (r + 1) / runs, std::nullopt};
  QtConcurrent::blockingMap(work, [&](Run& run) {
    for (std::size_t i = run.begin; i < run.end; ++i) {
      try {
        book.entries[i] = HadithEntry::fromJson((*document)[i]);
      } catch (const HadithFormatError& e) {
        // Kept instead of thrown, so that the other runs go on and one of them can still report a
        // fault earlier in the file.
        run.failure = {i, e.what()};
        return;
      }
      const HadithEntry& e = book.entries[i];
      std::string& key = book.searchKeys[i];
      key.reserve(std::size_t(e.indonesian.size() + e.arabic.size() / 4 + 1));
      appendFoldedUtf8(key, e.indonesian);
      // The blank keeps the last Indonesian word and the first Arabic one apart, so a query cannot
      // match across the seam without a blank of its own.
      key += ' ';
      appendFoldedUtf8(key, e.arabic);
    }
  });
  for (const Run& run : work) {
    if (run.failure) throw HadithFormatError(run.failure->second);
  }
  return book;
}

std::vector<int> HadithBook::search(const QString& query) const {
  const QString trimmed = query.trimmed();
  // The query goes through the same kind of folding as the keys and is UTF-8 like them, so a plain
  // byte search is enough.
  const std::string key = foldDiacritics(query).trimmed().toStdString();
  std::vector<int> out;
  out.reserve(entries.size());
  if (trimmed.isEmpty() || key.empty()) {
    for (std::size_t i = 0; i < entries.size(); ++i) out.push_back(int(i));
    return out;
  }
  // The query names a number only when it is that number written in decimal, as it is printed.
  bool isNumber = false;
  const qint64 number = trimmed.toLongLong(&isNumber);
  // "007" and "+7" both parse as 7 but print as "7", so they are looked for in the texts only. "7"
  // finds hadith 7 and also each text that contains a 7.
  isNumber = isNumber && QString::number(number) == trimmed;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if ((isNumber && entries[i].number == number) ||
        std::string_view(searchKeys[i]).find(key) != std::string_view::npos) {
      out.push_back(int(i));
    }
  }
  return out;
}

std::optional<QString> findHadithsFile(const QString& folder) {
  const QFileInfo root(folder);
  if (!root.isDir()) return std::nullopt;
  const QString direct = QDir(folder).filePath(QStringLiteral("hadiths.json"));
  // A link is passed over here just as in the walk below.
  if (QFileInfo(direct).isFile() && !QFileInfo(direct).isSymLink()) return direct;
  QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // The end of the whole path is compared, so a name such as "old-hadiths.json" is accepted too.
    // The walk is unsorted; with several candidates the directory order decides.
    if (path.endsWith(QLatin1String("hadiths.json"))) return path;
  }
  return std::nullopt;
}

// The context object ties continuations to the repository: they run in the thread it was made in,
// and its destruction keeps waiting ones from running.
HadithRepo::HadithRepo(PathFor pathFor) : _pathFor(std::move(pathFor)), _context(std::make_unique<QObject>()) {}

HadithRepo::~HadithRepo() = default;

QFuture<std::optional<HadithBook>> HadithRepo::load(const QString& packId) {
  QObject* context = _context.get();
  return _pathFor(packId)
      .then(context,
            [context](const std::optional<QString>& folder) {
              return runOffThread(context, [folder]() -> std::optional<HadithBook> {
                // A missing folder or file is an ordinary answer, none; a file that is there but
                // cannot be opened is an error.
                if (!folder) return std::nullopt;
                const auto file = findHadithsFile(*folder);
                if (!file) return std::nullopt;
                QFile f(*file);
                if (!f.open(QIODevice::ReadOnly)) {
                  throw HadithFormatError(("cannot read " + *file + ": " + f.errorString()).toStdString());
                }
                return HadithBook::parse(f.readAll());
              });
            })
      .unwrap();
}

Provider<std::shared_ptr<HadithRepo>> hadithRepoProvider("hadithRepo", [](Ref<std::shared_ptr<HadithRepo>>& ref) {
  const std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
  return std::make_shared<HadithRepo>([db](const QString& packId) {
    return db->selectSingle({&db->installedPacks(), sql::equals(QStringLiteral("pack_id"), packId), {}, 1})
        .then([table = &db->installedPacks()](const std::optional<SqlRow>& row) -> std::optional<QString> {
          // A pack without a row and a row that cannot be read as an installed pack both give no
          // folder, which load turns into no book.
          if (!row) return std::nullopt;
          const auto pack = readRowOrSkip<InstalledPack>(*row, *table);
          return pack ? std::optional<QString>(pack->path) : std::nullopt;
        });
  });
});

namespace {

// A pack's installed version: empty while the installed set is not known yet, then the version
// or none. Only the members whose answer changed announce it.
ProviderFamily<std::optional<std::optional<qint64>>, QString> installedVersionProvider(
    "installedPackVersion", [](Ref<std::optional<std::optional<qint64>>>& ref, const QString& packId) {
      const auto& installed = ref.watch(installedPackIdsProvider);
      if (!installed) return std::optional<std::optional<qint64>>();
      const auto it = installed->find(packId);
      return std::optional<std::optional<qint64>>(it == installed->end() ? std::nullopt
                                                                         : std::optional<qint64>(it->second));
    });

}  // namespace

ProviderFamily<QFuture<std::optional<HadithBook>>, QString> hadithBookProvider(
    "hadithBook",
    [](Ref<QFuture<std::optional<HadithBook>>>& ref, const QString& packId) {
      auto repo = ref.watch(hadithRepoProvider);
      // An update or a removal of the pack reads the book again. The installed set's first answer
      // (unknown, then known) and a pack that appears keep the book.
      StateContainer& c = ref.container();
      const auto& member = installedVersionProvider(packId);
      // Read once, not watched: a watch would tie the book to each change of the version, even
      // those that must keep it. The value is shared so that the handler can update it from one
      // call to the next.
      auto seen = std::make_shared<std::optional<std::optional<qint64>>>(ref.read(member));
      const auto connection =
          QObject::connect(c.cell(member), &CellBase::changed, c.cell(member), [&c, &member, packId, seen] {
            const auto now = c.read(member);
            // An unknown answer leaves the last known one in place, so version 3, then unknown,
            // then 3 again counts as no change.
            if (!now) return;
            // Unknown or not installed before: a row that appears is the download the book screen
            // itself reloads after; only a version that changes or goes drops the book.
            const bool wasInstalled = *seen && **seen;
            const bool changed = *seen != now;
            *seen = now;
            // Traced: none to 5 keeps the book, 5 to 6 drops it, 6 to none drops it, none to 7
            // keeps it. Version 0 counts as installed, since the presence of a version is tested
            // and not its value.
            if (wasInstalled && changed) c.invalidate(hadithBookProvider(packId));
          });
      // Without this, each new reading of the book would leave an old handler behind, still
      // comparing against its own last version.
      ref.onDispose([connection] { QObject::disconnect(connection); });
      // The handler is connected before loading starts, so a version that changes during the load
      // still drops the book.
      return repo->load(packId);
    },
    /*releasedWhenUnused=*/false);
