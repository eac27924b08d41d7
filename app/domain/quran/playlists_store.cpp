/*
 * Holds the user's playlists in memory as a shared list that is replaced, not modified, and stores
 * them as one JSON text. An edit copies the current list, changes the copy and hands it to _save,
 * which publishes it and queues a write on the event loop. writePending stores the newest list and
 * finishes the futures of all edits waiting for it. The provider at the end turns each changed
 * signal into a new state and flushes waiting edits on disposal. There are no locks, so all calls
 * must come from one thread.
 */
#include "app/domain/quran/playlists_store.h"

#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"
#include "app/core/util/json_depth.h"
#include "app/domain/quran/surah_index.h"

#include <QFuture>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <unordered_set>

Q_LOGGING_CATEGORY(lcPlaylists, "tavrel.playlists")

using Json = nlohmann::ordered_json;

// --- VerseRef

QString VerseRef::text() const { return QString::number(surah) + QLatin1Char(':') + QString::number(ayah); }

int VerseRef::compare(const VerseRef& a, const VerseRef& b) {
  if (a.surah != b.surah) return a.surah < b.surah ? -1 : 1;
  if (a.ayah != b.ayah) return a.ayah < b.ayah ? -1 : 1;
  return 0;
}

namespace {
// One to three ASCII digits, as a number; nothing otherwise.
std::optional<int> smallNumber(QStringView digits) {
  // Three digits are enough for every surah and ayah number and keep n at 999 or below, so the sum
  // can't overflow.
  if (digits.isEmpty() || digits.size() > 3) return std::nullopt;
  int n = 0;
  for (const QChar c : digits) {
    // Comparing with '0' and '9' refuses signs, inner spaces and the digits of other scripts,
    // which QChar::isDigit would let through.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    n = n * 10 + (c.unicode() - '0');
  }
  return n;
}
}  // namespace

std::optional<VerseRef> VerseRef::parse(const QString& text) {
  const QString t = text.trimmed();
  // The first colon splits the text, so in "2:5:1" the right side is "5:1" and fails as a number.
  const qsizetype colon = t.indexOf(QLatin1Char(':'));
  if (colon < 0) return std::nullopt;
  const auto surah = smallNumber(QStringView(t).left(colon));
  const auto ayah = smallNumber(QStringView(t).mid(colon + 1));
  if (!surah || !ayah) return std::nullopt;
  // The surah is looked up first because the upper limit for the ayah is its own verse count: 1:7
  // is accepted, 1:8 is not.
  const SurahMeta* meta = SurahIndex::find(*surah);
  if (!meta || *ayah < 1 || *ayah > meta->ayahCount) return std::nullopt;
  return VerseRef(*surah, *ayah);
}

size_t qHash(const VerseRef& ref, size_t seed) noexcept { return qHashMulti(seed, ref.surah, ref.ayah); }

// --- Playlist

Playlist Playlist::copyWith(const Changes& changes) const {
  Playlist p = *this;
  // Only the fields set in changes are replaced. Changes has no id, so an edit made this way can't
  // alter it.
  if (changes.name) p.name = *changes.name;
  if (changes.items) p.items = *changes.items;
  if (changes.repeatEach) p.repeatEach = *changes.repeatEach;
  return p;
}

Json Playlist::toJson() const {
  Json items = Json::array();
  for (const auto& ref : this->items) items.push_back(ref.text().toStdString());
  Json j = Json::object();
  // ordered_json keeps insertion order, so the order of these assignments is the key order in the
  // stored text.
  j["id"] = id.toStdString();
  j["name"] = name.toStdString();
  j["items"] = std::move(items);
  j["repeatEach"] = repeatEach;
  return j;
}

namespace {
// An integer that fits an int, raised to at least 1; anything else (a real, a text, an integer
// too large for an int) is 1.
int repeatEachOf(const Json& v) {
  // Unsigned values come first because is_number_integer is true for them too, and a very large
  // one would not survive being read as int64. The parser stores non-negative integers as
  // unsigned: 3 gives 3, while 0 and 3000000000 give 1.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u >= 1 && u <= std::uint64_t(std::numeric_limits<int>::max()) ? int(u) : 1;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    return i >= 1 && i <= std::numeric_limits<int>::max() ? int(i) : 1;
  }
  return 1;
}

// get_ref throws when the value is not a string, so callers check is_string first.
QString textOf(const Json& v) { return QString::fromStdString(v.get_ref<const std::string&>()); }
}  // namespace

std::optional<Playlist> Playlist::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto id = json.find("id");
  const auto name = json.find("name");
  if (id == json.end() || !id->is_string() || name == json.end() || !name->is_string()) return std::nullopt;
  Playlist p;
  p.id = textOf(*id);
  p.name = textOf(*name);
  if (const auto items = json.find("items"); items != json.end() && items->is_array()) {
    for (const auto& item : *items) {
      if (!item.is_string()) continue;
      if (const auto ref = VerseRef::parse(textOf(item))) p.items.push_back(*ref);
    }
  }
  const auto repeat = json.find("repeatEach");
  p.repeatEach = repeat == json.end() ? 1 : repeatEachOf(*repeat);
  return p;
}

// --- PlaylistsNotifier

namespace {
qint64 systemMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

PlaylistsNotifier::PlaylistsNotifier(std::shared_ptr<PrefsStore> prefs, MicrosClock clock, QObject* parent)
    : QObject(parent),
      _prefs(std::move(prefs)),
      _clock(clock ? std::move(clock) : MicrosClock(systemMicros)),
      _all(std::make_shared<const PlaylistList>()) {
  // Needs _prefs, which is already set by now. The empty list assigned above keeps _all from being
  // null while build runs.
  _all = std::make_shared<const PlaylistList>(build());
}

// Qt drops queued calls to a destroyed object, so a write still queued has to happen here.
PlaylistsNotifier::~PlaylistsNotifier() { flush(); }

PlaylistList PlaylistsNotifier::build() {
  PlaylistList list;
  const auto text = StoredValue(*_prefs, stored::playlists).read();
  if (!text) return list;
  const QByteArray utf8 = text->toUtf8();
  Json doc;
  try {
    // The depth is checked on the raw text, before a tree is built from it. The throw ends in the
    // same handler as a parse error.
    if (!jsonNestingWithin(std::string_view(utf8.constData(), size_t(utf8.size())))) {
      throw std::runtime_error("nested too deeply");
    }
    doc = Json::parse(utf8.constData(), utf8.constData() + utf8.size());
  } catch (const std::exception& e) {
    // The text stays as it is until the next change replaces it.
    diag(lcPlaylists(), "unreadable saved value, starting empty", e);
    return list;
  }
  if (!doc.is_array()) return list;
  for (const auto& element : doc) {
    // An unusable element is left out without giving up the rest of the list; the next write then
    // stores the list without it.
    if (auto p = Playlist::fromJson(element)) list.push_back(std::move(*p));
  }
  return list;
}

std::optional<Playlist> PlaylistsNotifier::byId(const QString& id) const {
  for (const auto& p : *_all) {
    if (p.id == id) return p;
  }
  return std::nullopt;
}

QString PlaylistsNotifier::freshId() const {
  // The id is the clock value in base 36: 1295 gives "zz". If that is taken, it becomes "zzx",
  // then "zzxx", until no playlist in the current list has it.
  QString id = QString::number(_clock(), 36);
  auto taken = [this](const QString& candidate) {
    return std::any_of(_all->begin(), _all->end(), [&](const Playlist& p) { return p.id == candidate; });
  };
  while (taken(id)) id += QLatin1Char('x');
  return id;
}

std::vector<VerseRef> PlaylistsNotifier::_ordered(const std::vector<VerseRef>& refs,
                                                  const std::vector<VerseRef>& present) {
  std::vector<VerseRef> sorted = refs;
  std::sort(sorted.begin(), sorted.end());
  // Starting the set with present lets one insert test cover both verses already there and repeats
  // within refs. With 1:1 present, the refs 2:5, 1:1, 2:5 give just 2:5.
  std::unordered_set<VerseRef> seen(present.begin(), present.end());
  std::vector<VerseRef> out;
  for (const auto& ref : sorted) {
    if (seen.insert(ref).second) out.push_back(ref);
  }
  return out;
}

QFuture<void> PlaylistsNotifier::_save(PlaylistList list) {
  // A new list is swapped in instead of changing the old one, so snapshots already handed out stay
  // as they were. This comes before the signal because listeners read the snapshot from it.
  _all = std::make_shared<const PlaylistList>(std::move(list));
  emit changed();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  _waiting.push_back(promise);
  // One queued call serves all edits made before it runs: three edits in a row leave three
  // promises and one write.
  if (!_writeQueued) {
    _writeQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { writePending(); }, Qt::QueuedConnection);
  }
  return promise->future();
}

void PlaylistsNotifier::flush() { writePending(); }

void PlaylistsNotifier::writePending() {
  _writeQueued = false;
  // Nothing is waiting when flush has already written ahead of the queued call, which then does
  // nothing.
  if (_waiting.empty()) return;
  // The promises are taken out first because finishing one can run a continuation that edits again
  // and adds to _waiting during the loop below. With the flag already reset, that edit queues its
  // own write.
  auto waiting = std::move(_waiting);
  _waiting.clear();
  Json doc = Json::array();
  for (const auto& p : *_all) doc.push_back(p.toJson());
  // _all contains every waiting edit, so this single result holds for all their promises.
  const bool ok = StoredValue(*_prefs, stored::playlists).set(QString::fromStdString(doc.dump()));
  for (const auto& promise : waiting) {
    if (!ok) promise->setException(std::make_exception_ptr(std::runtime_error("the playlists could not be written")));
    promise->finish();
  }
}

// change runs before this returns, which is why callers may capture their locals by reference. An
// unknown id leaves the list equal, yet it is still published and written.
QFuture<void> PlaylistsNotifier::_update(const QString& id, const std::function<Playlist(const Playlist&)>& change) {
  PlaylistList list = *_all;
  for (auto& p : list) {
    if (p.id == id) p = change(p);
  }
  return _save(std::move(list));
}

QFuture<QString> PlaylistsNotifier::create(const QString& name, std::optional<VerseRef> first,
                                           const std::vector<VerseRef>& items) {
  Playlist p;
  p.id = freshId();
  p.name = name.trimmed();
  if (first) p.items.push_back(*first);
  // Passing p.items as present keeps first from appearing twice: first 2:255 with items 2:255 and
  // 1:1 gives 2:255, 1:1.
  for (const auto& ref : _ordered(items, p.items)) p.items.push_back(ref);
  PlaylistList list = *_all;
  list.push_back(p);
  // The continuation runs only after a successful write; a failed one carries its exception into
  // the returned future.
  return _save(std::move(list)).then([id = p.id] { return id; });
}

QFuture<bool> PlaylistsNotifier::toggle(const QString& id, VerseRef ref) {
  const auto current = byId(id);
  if (!current) return QtFuture::makeReadyFuture(false);
  // Decided once, so the edit and the reported result agree.
  const bool present = std::find(current->items.begin(), current->items.end(), ref) != current->items.end();
  return _update(id,
                 [ref, present](const Playlist& p) {
                   std::vector<VerseRef> items = p.items;
                   if (present) {
                     // Removes every occurrence, as a stored list may hold a verse more than once.
                     std::erase(items, ref);
                   } else {
                     items.push_back(ref);
                   }
                   return p.copyWith({.items = std::move(items)});
                 })
      .then([added = !present] { return added; });
}

QFuture<std::vector<VerseRef>> PlaylistsNotifier::addAll(const QString& id, const std::vector<VerseRef>& refs) {
  const auto current = byId(id);
  if (!current) return QtFuture::makeReadyFuture(std::vector<VerseRef>());
  std::vector<VerseRef> added = _ordered(refs, current->items);
  // With nothing new to add, no list is published and no write is queued.
  if (added.empty()) return QtFuture::makeReadyFuture(std::move(added));
  return _update(id,
                 [&added](const Playlist& p) {
                   std::vector<VerseRef> items = p.items;
                   items.insert(items.end(), added.begin(), added.end());
                   return p.copyWith({.items = std::move(items)});
                 })
      .then([added] { return added; });
}

QFuture<void> PlaylistsNotifier::removeRefs(const QString& id, const std::vector<VerseRef>& refs) {
  const std::unordered_set<VerseRef> gone(refs.begin(), refs.end());
  return _update(id, [&gone](const Playlist& p) {
    std::vector<VerseRef> items = p.items;
    std::erase_if(items, [&gone](const VerseRef& r) { return gone.count(r) > 0; });
    return p.copyWith({.items = std::move(items)});
  });
}

QFuture<void> PlaylistsNotifier::removeAt(const QString& id, int index) {
  return _update(id, [index](const Playlist& p) {
    // An index out of range leaves the items as they are.
    if (index < 0 || size_t(index) >= p.items.size()) return p;
    std::vector<VerseRef> items = p.items;
    items.erase(items.begin() + index);
    return p.copyWith({.items = std::move(items)});
  });
}

QFuture<void> PlaylistsNotifier::reorder(const QString& id, int oldIndex, int newIndex) {
  return _update(id, [oldIndex, newIndex](const Playlist& p) {
    if (oldIndex < 0 || size_t(oldIndex) >= p.items.size()) return p;
    std::vector<VerseRef> items = p.items;
    const VerseRef moved = items[size_t(oldIndex)];
    items.erase(items.begin() + oldIndex);
    // Taking the item out shifts later positions down by one. In A B C D, moving 0 to 3 gives
    // target 2 and B C A D; moving 3 to 1 keeps target 1 and gives A D B C. The clamp also allows
    // the position after the last item.
    int to = oldIndex < newIndex ? newIndex - 1 : newIndex;
    to = std::clamp(to, 0, int(items.size()));
    items.insert(items.begin() + to, moved);
    return p.copyWith({.items = std::move(items)});
  });
}

QFuture<void> PlaylistsNotifier::setRepeatEach(const QString& id, int n) {
  const int clamped = std::clamp(n, 1, 99);
  return _update(id, [clamped](const Playlist& p) { return p.copyWith({.repeatEach = clamped}); });
}

QFuture<void> PlaylistsNotifier::rename(const QString& id, const QString& name) {
  const QString trimmed = name.trimmed();
  return _update(id, [&trimmed](const Playlist& p) { return p.copyWith({.name = trimmed}); });
}

QFuture<void> PlaylistsNotifier::delete_(const QString& id) {
  PlaylistList list = *_all;
  std::erase_if(list, [&id](const Playlist& p) { return p.id == id; });
  return _save(std::move(list));
}

// --- cell

Provider<PlaylistsState> playlistsProvider("playlists", [](Ref<PlaylistsState>& ref) {
  auto notifier = std::make_shared<PlaylistsNotifier>(ref.watch(sharedPrefsProvider));
  auto set = ref.setter();
  // The connection belongs to the notifier, so a strong pointer in its lambda would keep the
  // notifier alive for good.
  std::weak_ptr<PlaylistsNotifier> weak = notifier;
  QObject::connect(notifier.get(), &PlaylistsNotifier::changed, notifier.get(), [weak, set] {
    if (auto n = weak.lock()) set(PlaylistsState{n, n->snapshot()});
  });
  // Disconnecting stops further calls to the disposed cell's setter. The flush is explicit because
  // a PlaylistsState held elsewhere can keep the notifier alive and delay its destructor.
  ref.onDispose([notifier] {
    notifier->disconnect();
    notifier->flush();
  });
  return PlaylistsState{notifier, notifier->snapshot()};
});
