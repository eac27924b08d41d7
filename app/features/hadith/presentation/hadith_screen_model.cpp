/*
 * Joins the catalogue with a record per pack, `_states`, into the tiles of the collections screen.
 * `rebuild` is the one place that makes tiles: a new query, language, catalogue, pack state or
 * download step changes the data and then calls it. It also asks for the state of a pack it meets
 * for the first time, and that answer leads to another rebuild. `download` and `remove` end in
 * `refresh` when they succeed, so a tile shows what the repository reports and not what was
 * expected.
 */
#include "app/features/hadith/presentation/hadith_screen_model.h"

#include "app/core/routing/router.h"
#include "app/core/util/diag.h"
#include "app/domain/content_packs/manifest_service.h"
#include "app/features/hadith/data/hadith_views.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QFutureWatcher>
#include <QPointer>

using Tile = HadithScreenModel::Tile;

HadithScreenModel::HadithScreenModel(QObject* parent) : HadithScreenModel(StateContainer::instance(), parent) {}

HadithScreenModel::HadithScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _tiles(this, [](const Tile& t) { return t.id; },
             {{"packId", [](const Tile& t) { return t.id; }},
              {"title", [](const Tile& t) { return t.title; }},
              {"sizeLine", [](const Tile& t) { return t.sizeLine; }},
              {"trailing", [](const Tile& t) { return t.trailing; }},
              {"busy", [](const Tile& t) { return t.busy; }},
              {"progress", [](const Tile& t) { return t.progress; }},
              {"percent", [](const Tile& t) { return t.percent; }},
              {"errorText", [](const Tile& t) { return t.errorText; }},
              {"accessibleName", [](const Tile& t) { return t.accessibleName; }}}),
      _manifestIn([this](const ContentManifest& m) {
        _manifest = m;
        rebuild();
      }) {
  // While there is no catalogue, the status depends on the load's error, so both signals redraw.
  connect(this, &ViewModel::loadingChanged, this, &HadithScreenModel::rebuild);
  connect(this, &ViewModel::errorChanged, this, &HadithScreenModel::rebuild);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &HadithScreenModel::rebuild);
  follow(_manifestIn, read(manifestProvider));
}

HadithScreenModel::~HadithScreenModel() = default;

QString HadithScreenModel::sourceName() const { return hadith::dataSetName(); }

void HadithScreenModel::setQuery(const QString& query) {
  if (query == _query) return;
  _query = query;
  emit queryChanged();
  rebuild();
}

// Other pack types are passed over, so their ids do nothing in `open`, `download` and `remove`.
// The result is a copy and stays usable when a new catalogue replaces `_manifest`.
std::optional<PackEntry> HadithScreenModel::entryOf(const QString& packId) const {
  if (!_manifest) return std::nullopt;
  for (const PackEntry& e : _manifest->packs) {
    if (e.id == packId && e.type == PackType::hadith) return e;
  }
  return std::nullopt;
}

// Null for a pack that has no record yet. The pointer survives later insertions, as `std::map`
// does not move its elements.
const HadithScreenModel::TileState* HadithScreenModel::tileState(const QString& packId) const {
  const auto it = _states.find(packId);
  return it == _states.end() ? nullptr : &it->second;
}

void HadithScreenModel::refresh(const QString& packId, std::function<void()> then) {
  const auto entry = entryOf(packId);
  if (!entry) {
    // `then` runs even for a pack the catalogue no longer lists, otherwise the busy flag set by
    // `download` would never be cleared.
    if (then) then();
    return;
  }
  auto* watcher = new QFutureWatcher<PackState>(this);  // goes with the screen: a late answer is dropped
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, packId, then = std::move(then)] {
    watcher->deleteLater();
    try {
      // If the future failed, `result()` throws before the assignment and the tile keeps the state
      // it had.
      _states[packId].state = watcher->future().result();
    } catch (...) {
      diag(lcPacks(), "pack state unknown", describeCurrentException());
    }
    // Runs before the redraw, so the new state and the cleared busy flag appear in one step.
    if (then) then();
    rebuild();
  });
  watcher->setFuture(read(packRepositoryProvider)->stateFor(*entry));
}

void HadithScreenModel::tap(const QString& packId) {
  const TileState* s = tileState(packId);
  // A pack without a record counts as unknown and idle, which gives "download". "none" matches
  // neither branch below.
  const QString action = hadith::tapAction(s ? s->state : std::nullopt, s && s->busy);
  if (action == u"open") {
    open(packId);
  } else if (action == u"download") {
    download(packId);
  }
}

void HadithScreenModel::open(const QString& packId) {
  const auto entry = entryOf(packId);
  if (!entry) return;
  if (auto router = read(routerProvider)) router->push(hadith::bookRoute(*entry));
}

void HadithScreenModel::download(const QString& packId) {
  const auto entry = entryOf(packId);
  // The lookup creates the record when there is none; a download already running makes this call
  // do nothing.
  if (!entry || _states[packId].busy) return;
  TileState& s = _states[packId];
  s.busy = true;
  s.progress = 0;
  // A retry removes the error of the last attempt from the tile.
  s.error.reset();
  rebuild();

  QPointer<HadithScreenModel> self(this);
  auto onProgress = [self, packId](double fraction) {
    if (!self) return;
    TileState& s = self->_states[packId];
    // Progress that comes in after the download has ended must not move the bar again.
    if (!s.busy) return;
    // The bar moves by whole per cents: one redraw per step, however many chunks arrive.
    if (hadith::percent(s.progress) == hadith::percent(fraction)) return;
    s.progress = fraction;
    self->rebuild();
  };
  whenFinished(read(packRepositoryProvider)->download(*entry, std::move(onProgress)),
               [this, packId](const QString& error) {
                 // The tile stays busy until its new state is known, so it never shows the old one.
                 auto done = [this, packId] { _states[packId].busy = false; };
                 if (error.isEmpty()) return refresh(packId, done);
                 // The pack's state is left alone, so after a failure the tile offers the same
                 // action as before, now with the error text.
                 _states[packId].error = error;
                 done();
                 rebuild();
               });
}

void HadithScreenModel::remove(const QString& packId) {
  if (!entryOf(packId)) return;
  whenFinished(read(packRepositoryProvider)->remove(packId), [this, packId](const QString& error) {
    if (error.isEmpty()) {
      refresh(packId);
    } else {
      diag(lcPacks(), "removal failed", error);
    }
  });
}

void HadithScreenModel::rebuild() {
  // The error counts only while there is no catalogue: once one has arrived, a later failure
  // leaves its tiles on screen.
  if (!_manifest) {
    _status.set(!error().isEmpty() ? QStringLiteral("error") : QStringLiteral("loading"));
    return;
  }
  const AppLocalizations l(LocalizationScope::instance()->language());
  std::vector<Tile> tiles;
  for (const PackEntry& e : _manifest->packs) {
    if (e.type != PackType::hadith || !hadith::packMatches(e, _query)) continue;
    // An existing record is left as it is, so only the first sight of a pack asks the repository.
    // Without this check each answer would rebuild, and each rebuild would ask again, without end.
    auto [it, fresh] = _states.try_emplace(e.id);
    if (fresh) refresh(e.id);
    const TileState& s = it->second;
    const QString title = hadith::englishTitle(e);
    const QString trailing = hadith::trailing(s.state, s.busy);
    // The spoken name is the title plus what the end control shows, such as ", Downloading 43%".
    // While the state is unknown it is the title alone.
    QString said = title;
    if (s.busy) {
      said += QStringLiteral(", ") +
              l.t(u"downloading").replace(QStringLiteral("{pct}"), l.number(hadith::percent(s.progress)));
    } else if (trailing == u"menu") {
      said += QStringLiteral(", ") + l.t(u"installed");
    } else if (trailing == u"download") {
      // An update shares the "download" control with a first download, so only the spoken words
      // tell them apart.
      said += QStringLiteral(", ") +
              (s.state && s.state->status == PackStatus::updateAvailable ? l.t(u"packUpdate") : l.t(u"download"));
    }
    tiles.push_back({e.id, title, hadith::sizeLine(e, l.languageCode()), trailing, s.busy, s.progress,
                     hadith::percentText(s.progress), s.error.value_or(QString()), said});
  }
  _tiles.set(tiles);
  // "empty" covers a search that matches nothing as well as a catalogue without hadith packs.
  _status.set(tiles.empty() ? QStringLiteral("empty") : QStringLiteral("ready"));
}
