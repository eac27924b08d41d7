#pragma once

#include "app/core/state/state_container.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A hadith collection read from its installed pack ("hadiths.json": an array of {"id", "ar",
// "id_"}), held in memory with the search key of every hadith made once, off the interface thread.

// "hadiths.json" does not read; the text names the element and key at fault.
class HadithFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HadithEntry {
  qint64 number = 0;
  QString arabic;      // empty when the file gives none
  QString indonesian;  // empty when the file gives none

  // One element of the file; throws HadithFormatError.
  static HadithEntry fromJson(const nlohmann::ordered_json& value);
  friend bool operator==(const HadithEntry&, const HadithEntry&) = default;
};

struct HadithBook {
  std::vector<HadithEntry> entries;     // in file order; numbers may repeat
  std::vector<std::string> searchKeys;  // per entry: the folded "indonesian arabic", as UTF-8

  // The whole file: UTF-8 JSON within the nesting limit, an array of entries; throws
  // HadithFormatError. Folds the search keys.
  static HadithBook parse(const QByteArray& bytes);

  // The places of the entries a query matches, in file order: every entry for a blank query;
  // else an entry whose number is the trimmed query, or whose folded text contains the folded
  // query (a query that folds to nothing, such as Arabic letters alone, matches every entry).
  std::vector<int> search(const QString& query) const;

  friend bool operator==(const HadithBook& a, const HadithBook& b) { return a.entries == b.entries; }
};

// The file of a pack folder: "hadiths.json" in it, else the first file found below it (links not
// followed) whose path ends with "hadiths.json"; none without one.
std::optional<QString> findHadithsFile(const QString& folder);

class HadithRepo {
 public:
  // The installed folder of a pack id, or none.
  using PathFor = std::function<QFuture<std::optional<QString>>(const QString& packId)>;
  explicit HadithRepo(PathFor pathFor);
  ~HadithRepo();

  // The book of an installed pack; none when the pack, its folder or its file is missing. Fails
  // with the file's error. The file is found, read and parsed on a worker thread.
  QFuture<std::optional<HadithBook>> load(const QString& packId);

 private:
  PathFor _pathFor;
  std::unique_ptr<QObject> _context;
};

// Over the installed-pack rows of the database: a pack's folder is its row's path.
extern Provider<std::shared_ptr<HadithRepo>> hadithRepoProvider;

// The book of a pack id, loaded once and kept for the process (also after its screen closed). It is loaded again when
// the pack's installed row changes version (an update) or goes (a removal), so a book never outlives the pack it was
// read from. A pack that appears leaves it alone: the screen that installed it reloads the book.
extern ProviderFamily<QFuture<std::optional<HadithBook>>, QString> hadithBookProvider;
