#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"

#include <QFuture>
#include <QHashFunctions>
#include <QObject>
#include <QPromise>
#include <QString>

#include <nlohmann/json.hpp>

#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One verse: surah and ayah. Its text form is "surah:ayah" in decimal ("2:255"); refs order by
// surah, then ayah.
struct VerseRef {
  int surah = 0;
  int ayah = 0;

  VerseRef() = default;
  VerseRef(int s, int a) : surah(s), ayah(a) {}

  QString text() const;
  // -1, 0 or 1: by surah, then by ayah.
  static int compare(const VerseRef& a, const VerseRef& b);
  // "2:255", also with surrounding white space and leading zeros ("002:001"); up to three ASCII
  // digits on each side. Nothing unless the surah is 1..114 and the ayah lies within it.
  static std::optional<VerseRef> parse(const QString& text);

  bool operator==(const VerseRef&) const = default;
  auto operator<=>(const VerseRef&) const = default;
};

size_t qHash(const VerseRef& ref, size_t seed = 0) noexcept;

template <>
struct std::hash<VerseRef> {
  size_t operator()(const VerseRef& ref) const noexcept { return qHash(ref); }
};

// A named list of verses recited as one queue, each verse repeatEach times.
struct Playlist {
  QString id;  // never changes
  QString name;
  std::vector<VerseRef> items;  // in play order
  int repeatEach = 1;           // at least 1; the store keeps it at most 99

  struct Changes {
    std::optional<QString> name;
    std::optional<std::vector<VerseRef>> items;
    std::optional<int> repeatEach;
  };
  Playlist copyWith(const Changes& changes) const;  // the id always stays

  // {"id", "name", "items": ["2:255", ...], "repeatEach"}, keys in that order.
  nlohmann::ordered_json toJson() const;
  // Tolerant: nothing without a text "id" and "name"; items that are not texts of valid verses
  // are skipped; "repeatEach" other than an integer (2.0, "3", 1e30) reads as 1, below 1 as 1.
  static std::optional<Playlist> fromJson(const nlohmann::ordered_json& json);

  bool operator==(const Playlist&) const = default;
};

using PlaylistList = std::vector<Playlist>;

// The user's playlists, kept as one JSON array under "s.playlists.v1". Every change publishes the
// new list at once (changed()) and then writes it: the write runs from the event loop, changes made
// before it runs are written together, and each change's future finishes with the write that
// stores it (failed when the file could not be written; the published list keeps the change).
// The stored list is read when the notifier is made, before any change can be issued.
// Everything runs on the UI thread.
class PlaylistsNotifier : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* prefKey = "s.playlists.v1";
  // Microseconds since the epoch; ids are made from it.
  using MicrosClock = std::function<qint64()>;

  explicit PlaylistsNotifier(std::shared_ptr<PrefsStore> prefs, MicrosClock clock = {}, QObject* parent = nullptr);
  ~PlaylistsNotifier() override;

  // The current list (empty after an unreadable stored value).
  const PlaylistList& all() const { return *_all; }
  std::shared_ptr<const PlaylistList> snapshot() const { return _all; }

  // Reads the stored list: absent, not JSON or not an array → empty (not JSON with one line).
  PlaylistList build();
  std::optional<Playlist> byId(const QString& id) const;

  // The new playlist's id. first (when given) leads; the new verses of items follow in verse order.
  QFuture<QString> create(const QString& name, std::optional<VerseRef> first = std::nullopt,
                          const std::vector<VerseRef>& items = {});
  // True when the verse was added, false when it was removed or there is no such playlist.
  QFuture<bool> toggle(const QString& id, VerseRef ref);
  // The verses actually added, in verse order.
  QFuture<std::vector<VerseRef>> addAll(const QString& id, const std::vector<VerseRef>& refs);
  QFuture<void> removeRefs(const QString& id, const std::vector<VerseRef>& refs);
  QFuture<void> removeAt(const QString& id, int index);
  // newIndex counts positions before the item is taken out (as a dragged list reports them).
  QFuture<void> reorder(const QString& id, int oldIndex, int newIndex);
  QFuture<void> setRepeatEach(const QString& id, int n);  // kept within 1..99
  QFuture<void> rename(const QString& id, const QString& name);
  QFuture<void> delete_(const QString& id);

  // Writes a change still waiting for the event loop now (when the notifier is let go).
  void flush();

  // The refs not in present, without repeats, in verse order.
  static std::vector<VerseRef> _ordered(const std::vector<VerseRef>& refs, const std::vector<VerseRef>& present);

 signals:
  void changed();  // a new list was published

 private:
  QFuture<void> _save(PlaylistList list);
  QFuture<void> _update(const QString& id, const std::function<Playlist(const Playlist&)>& change);
  QString freshId() const;
  void writePending();

  std::shared_ptr<PrefsStore> _prefs;
  MicrosClock _clock;
  std::shared_ptr<const PlaylistList> _all;
  std::vector<std::shared_ptr<QPromise<void>>> _waiting;  // changes not written yet
  bool _writeQueued = false;
};

// The playlists cell: the notifier and the list it last published. Rebuilt (and the stored list
// read again) when the preferences cell changes or the cell is invalidated.
struct PlaylistsState {
  std::shared_ptr<PlaylistsNotifier> notifier;
  std::shared_ptr<const PlaylistList> playlists;  // never null

  const PlaylistList& list() const { return *playlists; }
  bool operator==(const PlaylistsState&) const = default;
};

extern Provider<PlaylistsState> playlistsProvider;
