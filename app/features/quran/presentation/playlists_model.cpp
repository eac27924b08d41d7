/*
 * Connects the playlist store to QML: a change of playlistsProvider reaches show(), which
 * refreshes the keyed list and then the one playlist followed by id. The operations leave these
 * fields alone; they call the store's notifier and hand its future to QML as a promise, so what
 * the screen shows comes back through the provider. Verses are text on the QML side and VerseRef
 * on the store side, converted by verseTexts() and versesOf().
 */
#include "app/features/quran/presentation/playlists_model.h"

#include "app/core/viewmodel/js_promise.h"

Q_LOGGING_CATEGORY(lcPlaylistsUi, "tavrel.playlists")

PlaylistsModel::PlaylistsModel(QObject* parent) : PlaylistsModel(StateContainer::instance(), parent) {}

PlaylistsModel::PlaylistsModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  follow(_stateIn, playlistsProvider);
}

// Looks up the current playlist again after the list, since the change may have renamed, edited or
// removed it.
void PlaylistsModel::show(const PlaylistsState& state) {
  _playlists.set(state.list());
  showCurrent();
}

void PlaylistsModel::setCurrentId(const QString& id) {
  if (_currentId.set(id)) showCurrent();
}

// Searches the provider's list by id on each call instead of keeping a pointer into a state that
// may be replaced. Without a match the fields go back to not found, an empty name, no verses and a
// repeat count of 1, so nothing of a deleted playlist stays visible.
void PlaylistsModel::showCurrent() {
  std::optional<Playlist> p;
  for (const Playlist& each : read(playlistsProvider).list())
    if (each.id == _currentId.get()) p = each;
  _currentFound.set(p.has_value());
  _currentName.set(p ? p->name : QString());
  _currentItems.set(p ? verseTexts(p->items) : QStringList());
  _currentRepeatEach.set(p ? p->repeatEach : 1);
}

QStringList PlaylistsModel::verseTexts(const std::vector<VerseRef>& refs) {
  QStringList out;
  out.reserve(qsizetype(refs.size()));
  for (const auto& r : refs) out << r.text();
  return out;
}

// The result can be shorter than the input, because a text that does not parse is dropped without
// leaving a gap.
std::vector<VerseRef> PlaylistsModel::versesOf(const QStringList& texts) {
  std::vector<VerseRef> out;
  for (const auto& t : texts) {
    if (const auto ref = VerseRef::parse(t)) out.push_back(*ref);
  }
  return out;
}

std::shared_ptr<PlaylistsNotifier> PlaylistsModel::notifier() const { return read(playlistsProvider).notifier; }

// The first verse is passed on as an optional, so a text that does not parse reaches the notifier
// as no verse and does not stop the creation.
QJSValue PlaylistsModel::create(const QString& name, const QString& first, const QStringList& items) {
  return jsPromise(this, notifier()->create(name, VerseRef::parse(first), versesOf(items)), lcPlaylistsUi(),
                   "create failed", [](QJSEngine&, const QString& id) { return QJSValue(id); });
}

QJSValue PlaylistsModel::toggle(const QString& id, const QString& verse) {
  const auto ref = VerseRef::parse(verse);
  // A text that is not a verse stays away from the store, yet the caller still gets a promise,
  // here from a future that is already finished.
  if (!ref) return jsPromise(this, QtFuture::makeReadyFuture(false), lcPlaylistsUi(), "toggle failed");
  return jsPromise(this, notifier()->toggle(id, *ref), lcPlaylistsUi(), "toggle failed",
                   [](QJSEngine&, bool added) { return QJSValue(added); });
}

// Answers with what the notifier reports as added, not with the request, and as texts again, the
// form removeRefs() accepts for taking those same verses out.
QJSValue PlaylistsModel::addAll(const QString& id, const QStringList& verses) {
  return jsPromise(this, notifier()->addAll(id, versesOf(verses)), lcPlaylistsUi(), "adding failed",
                   [](QJSEngine& e, const std::vector<VerseRef>& added) { return e.toScriptValue(verseTexts(added)); });
}

QJSValue PlaylistsModel::removeRefs(const QString& id, const QStringList& verses) {
  return jsPromise(this, notifier()->removeRefs(id, versesOf(verses)), lcPlaylistsUi(), "removing failed");
}

QJSValue PlaylistsModel::removeAt(const QString& id, int index) {
  return jsPromise(this, notifier()->removeAt(id, index), lcPlaylistsUi(), "removing failed");
}

QJSValue PlaylistsModel::reorder(const QString& id, int oldIndex, int newIndex) {
  return jsPromise(this, notifier()->reorder(id, oldIndex, newIndex), lcPlaylistsUi(), "reorder failed");
}

QJSValue PlaylistsModel::setRepeatEach(const QString& id, int n) {
  return jsPromise(this, notifier()->setRepeatEach(id, n), lcPlaylistsUi(), "repeat change failed");
}

QJSValue PlaylistsModel::rename(const QString& id, const QString& name) {
  return jsPromise(this, notifier()->rename(id, name), lcPlaylistsUi(), "rename failed");
}

QJSValue PlaylistsModel::delete_(const QString& id) {
  return jsPromise(this, notifier()->delete_(id), lcPlaylistsUi(), "delete failed");
}
