#include "app/features/library/presentation/library_screen_model.h"

#include "app/core/util/diag.h"
#include "app/domain/content_packs/manifest_service.h"
#include "app/features/library/data/library_tiles.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QPointer>

namespace {

using Tile = LibraryScreenModel::Tile;
using Group = LibraryScreenModel::Group;

LiveList<Tile>* makeTiles(QObject* owner) {
  return new LiveList<Tile>(owner, [](const Tile& t) { return t.id; },
                            {{"packId", [](const Tile& t) { return t.id; }},
                             {"title", [](const Tile& t) { return t.title; }},
                             {"subtitle", [](const Tile& t) { return t.subtitle; }},
                             {"iconName", [](const Tile& t) { return t.icon; }},
                             {"status", [](const Tile& t) { return library::statusName(t.state.status); }},
                             {"progress", [](const Tile& t) { return t.state.progress; }},
                             {"percent", [](const Tile& t) { return library::ringPercent(t.state.progress); }},
                             {"errorText", [](const Tile& t) { return t.state.error.value_or(QString()); }},
                             {"accessibleName", [](const Tile& t) { return t.accessibleName; }}});
}

}  // namespace

LibraryScreenModel::LibraryScreenModel(QObject* parent) : LibraryScreenModel(StateContainer::instance(), parent) {}

LibraryScreenModel::LibraryScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _filters(this, [](const Chip& c) { return c.key; },
               {{"chipKey", [](const Chip& c) { return c.key; }},
                {"chipLabel", [](const Chip& c) { return c.label; }},
                {"chipSelected", [](const Chip& c) { return c.selected; }}}),
      _groups(
          this, [](const Group& g) { return qint64(g.type); },
          {{"kind", [](const Group& g) { return int(g.type); }},
           {"heading", [](const Group& g) { return g.heading; }},
           {"tiles", [this](const Group& g) { return QVariant::fromValue(_tiles[std::size_t(g.type)]->model()); }}}),
      _manifestIn([this](const ContentManifest& m) {
        _manifest = m;
        rebuild();
      }),
      _installedIn([this](const std::optional<InstalledPackVersions>& installed) {
        _installed = installed;
        // A new set of installed packs is the tiles' refresh: errors give way, downloads go on.
        std::erase_if(_overrides, [](const auto& o) { return o.second.status != PackStatus::downloading; });
        rebuild();
      }) {
  for (auto& tiles : _tiles) tiles.reset(makeTiles(this));
  connect(this, &ViewModel::loadingChanged, this, &LibraryScreenModel::rebuild);
  connect(this, &ViewModel::errorChanged, this, &LibraryScreenModel::rebuild);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &LibraryScreenModel::rebuild);
  follow(_installedIn, installedPackIdsProvider);
  follow(_manifestIn, read(manifestProvider));
}

LibraryScreenModel::~LibraryScreenModel() = default;

void LibraryScreenModel::setFilter(const QString& key) {
  if (std::find(std::begin(library::kFilters), std::end(library::kFilters), key) == std::end(library::kFilters)) return;
  _filter.set(key);
  rebuild();
}

void LibraryScreenModel::refresh() {
  container().invalidate(manifestProvider);
  follow(_manifestIn, read(manifestProvider));
}

std::optional<PackEntry> LibraryScreenModel::entryOf(const QString& packId) const {
  if (!_manifest) return std::nullopt;
  for (const PackEntry& e : _manifest->packs) {
    if (e.id == packId) return e;
  }
  return std::nullopt;
}

QString LibraryScreenModel::titleOf(const QString& packId) const {
  const auto entry = entryOf(packId);
  return entry ? entry->titleFor(LocalizationScope::instance()->language()) : QString();
}

PackState LibraryScreenModel::stateOf(const QString& packId) const {
  if (auto it = _overrides.find(packId); it != _overrides.end()) return it->second;
  const auto entry = entryOf(packId);
  if (!entry || !_installed) return {};
  const auto row = _installed->find(packId);
  return packStateFor(*entry, row == _installed->end() ? std::nullopt : std::optional<qint64>(row->second));
}

void LibraryScreenModel::setOverride(const QString& packId, std::optional<PackState> state) {
  if (state) {
    _overrides[packId] = *state;
  } else {
    _overrides.erase(packId);
  }
  rebuild();
}

void LibraryScreenModel::download(const QString& packId) {
  const auto entry = entryOf(packId);
  if (!entry) return;
  const PackStatus now = stateOf(packId).status;
  if (now != PackStatus::notDownloaded && now != PackStatus::updateAvailable) return;
  setOverride(packId, PackState{PackStatus::downloading, 0, std::nullopt, std::nullopt});

  QPointer<LibraryScreenModel> self(this);
  auto onProgress = [self, packId](double fraction) {
    if (!self) return;
    auto it = self->_overrides.find(packId);
    if (it == self->_overrides.end() || it->second.status != PackStatus::downloading) return;
    // The ring moves by whole per cents: one redraw per step, however many chunks arrive.
    if (library::ringPercent(it->second.progress) == library::ringPercent(fraction)) return;
    it->second.progress = fraction;
    self->rebuild();
  };
  whenFinished(
      read(packRepositoryProvider)->download(*entry, std::move(onProgress)), [this, packId](const QString& error) {
        if (!error.isEmpty()) {
          setOverride(packId, PackState{PackStatus::error, 0, std::nullopt, error});
          const AppLocalizations l(LocalizationScope::instance()->language());
          emit message(l.t(u"downloadFailed").replace(QStringLiteral("{e}"), error));
          return;
        }
        // Installed: the row's version shows once the installed set holds it (it may already).
        const auto entry = entryOf(packId);
        const auto row = _installed ? _installed->find(packId) : InstalledPackVersions::const_iterator();
        const bool known = entry && _installed && row != _installed->end() && row->second >= entry->version;
        setOverride(packId,
                    known ? std::nullopt
                          : std::optional<PackState>(PackState{PackStatus::installed, 0, std::nullopt, std::nullopt}));
      });
}

void LibraryScreenModel::remove(const QString& packId) {
  if (!entryOf(packId)) return;
  whenFinished(read(packRepositoryProvider)->remove(packId), [this, packId](const QString& error) {
    if (error.isEmpty()) {
      setOverride(packId, PackState{});
    } else {
      diag(lcPacks(), "removal failed", error);
    }
  });
}

void LibraryScreenModel::rebuild() {
  const QString lang = LocalizationScope::instance()->language();
  const AppLocalizations l(lang);
  std::vector<Chip> chips;
  for (const char* key : library::kFilters) {
    const QString k = QString::fromLatin1(key);
    chips.push_back({k, library::filterLabel(k, l), k == _filter.get()});
  }
  _filters.set(chips);

  if (!_manifest) {
    _status.set(!error().isEmpty() ? QStringLiteral("error") : QStringLiteral("loading"));
    return;
  }
  std::vector<Group> groups;
  std::array<std::vector<Tile>, 9> tiles;
  for (const auto& [type, entries] : library::groups(_manifest->packs, _filter)) {
    groups.push_back({type, library::heading(type, l)});
    for (const PackEntry& e : entries) {
      const PackState state = stateOf(e.id);
      const QString title = e.titleFor(lang);
      tiles[std::size_t(type)].push_back({e.id, title, library::subtitle(e, lang), library::kindIcon(type), state,
                                          title + QStringLiteral(", ") + library::accessibleState(state, l)});
    }
  }
  // Tiles first, so a group that appears already holds its tiles.
  for (std::size_t i = 0; i < tiles.size(); ++i) _tiles[i]->set(tiles[i]);
  _groups.set(groups);
  _status.set(groups.empty() ? QStringLiteral("empty") : QStringLiteral("ready"));
}
