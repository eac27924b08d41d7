// The stored playlists (a JSON text in the preferences, restored from any backup): read by the
// notifier, and merged with another list as an import merges the file's into the stored ones. The
// input's first half is the stored text, the rest the incoming one.
#include "app/core/storage/prefs_store.h"
#include "app/domain/quran/playlists_store.h"
#include "app/features/backup/data/backup_format.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/fuzz/fuzz_support.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QByteArray bytes = fuzz::bytes(data, size);
  const QString stored = QString::fromUtf8(bytes.left(bytes.size() / 2));
  const QString incoming = QString::fromUtf8(bytes.mid(bytes.size() / 2));

  static const auto prefs = std::make_shared<PrefsStore>(QDir(fuzz::scratch().path()).filePath("playlists.json"));
  prefs->setString(QString::fromLatin1(PlaylistsNotifier::prefKey), stored);
  PlaylistsNotifier notifier(prefs, [] { return qint64(1'700'000'000'000'000); });
  QSet<QString> ids;
  for (const Playlist& p : notifier.all()) {
    ids.insert(p.id);
    (void)p.toJson().dump();
  }

  const QString merged = backup_detail::mergePlaylists(stored, incoming);
  prefs->setString(QString::fromLatin1(PlaylistsNotifier::prefKey), merged);
  PlaylistsNotifier after(prefs, [] { return qint64(1'700'000'000'000'000); });
  // Every stored playlist is still there after the merge.
  QSet<QString> mergedIds;
  for (const Playlist& p : after.all()) mergedIds.insert(p.id);
  for (const QString& id : ids) fuzz::check(mergedIds.contains(id), "a merge keeps the stored playlists");
  return 0;
}
