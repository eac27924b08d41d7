/*
 * Follows the book of one pack and turns it into a searchable list of cards. A read book arrives
 * in `setBook`, `makeCards` builds one row per entry in `_all`, and `filter` copies the rows that
 * the search picks into the list. Entries, `_all` and the places in `_shown` use the same index,
 * so they must be replaced together. Favourites come from their own provider and are patched into
 * the existing rows. `install` fetches the catalogue, downloads the pack and invalidates the
 * book's provider, so the new book takes the same path.
 */
#include "app/features/hadith/presentation/hadith_book_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/util/diag.h"
#include "app/domain/content_packs/manifest_service.h"
#include "app/domain/content_packs/pack_repository.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/features/hadith/data/hadith_views.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/share_ayah.h"
#include "app/shared_ui/share_picker.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QPointer>

Q_LOGGING_CATEGORY(lcHadith, "tavrel.hadith")

using Card = HadithBookModel::Card;

namespace {
// Counted from zero in the role list of the constructor: place 0, number 1, chip 2, arabic 3,
// indonesian 4, favorite 5. `followFavorites` writes through this index, so a role added before
// "favorite" has to move it.
constexpr qsizetype kFavoriteRole = 5;  // the place of "favorite" among the card roles
}  // namespace

HadithBookModel::HadithBookModel(QObject* parent) : HadithBookModel(StateContainer::instance(), parent) {}

HadithBookModel::HadithBookModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _cards(this, [](const Card& c) { return qint64(c.place); },
             {{"place", [](const Card& c) { return c.place; }},
              {"number", [](const Card& c) { return c.number; }},
              {"chip", [](const Card& c) { return c.chip; }},
              {"arabic", [](const Card& c) { return c.arabic; }},
              {"indonesian", [](const Card& c) { return c.indonesian; }},
              {"favorite", [](const Card& c) { return c.favorite; }}}),
      _bookIn([this](const std::optional<HadithBook>& book) { setBook(book); }) {
  // The status is derived from `error()` among others, so it is worked out again on both base
  // signals.
  connect(this, &ViewModel::loadingChanged, this, &HadithBookModel::updateStatus);
  connect(this, &ViewModel::errorChanged, this, &HadithBookModel::updateStatus);
  onChange([this] { followFavorites(); }, favoriteKeysProvider);
  // `installSaid` is translated text; its notify signal makes bindings read it again in the new
  // language.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &HadithBookModel::installChanged);
}

HadithBookModel::~HadithBookModel() = default;

void HadithBookModel::setPackId(const QString& packId) {
  if (packId == _packId) return;
  _packId = packId;
  emit packIdChanged();
  // The favourites and the install state belong to the old pack, so both are reset before the new
  // book is followed. A download already running is not stopped here: its callbacks compare pack
  // ids and do nothing while another pack is shown.
  _favorites.clear();
  setInstall(false, 0, {});
  followBook();
}

void HadithBookModel::setTitle(const QString& title) {
  if (title == _title) return;
  _title = title;
  emit titleChanged();
  if (_book) makeCards();  // the chips name the book
}

void HadithBookModel::setQuery(const QString& query) {
  if (query == _query) return;
  _query = query;
  emit queryChanged();
  // Unforced: a longer query that still picks the same places leaves the list untouched.
  filter(false);
}

// The book's cell: followed now and again whenever it is read anew (an update, a removal, an
// install from this screen).
void HadithBookModel::followBook() {
  // The old pack's cell is let go first, then the book and its cards, so no card of the old pack
  // stays on screen while the new book is read.
  disconnect(_bookCell);
  _book.reset();
  makeCards();
  _answered = false;
  // Without a pack nothing is read and `_answered` stays false, so the status is "loading" unless
  // there is an error.
  if (_packId.isEmpty()) return updateStatus();
  const auto& member = hadithBookProvider(_packId);
  // The lambda holds a reference to the provider, which must therefore live as long as the
  // connection. On a change the old cards stay in the list, under the status "loading", until
  // `setBook` replaces them.
  _bookCell = connect(container().cell(member), &CellBase::changed, this, [this, &member] {
    _answered = false;
    follow(_bookIn, read(member));
    updateStatus();
  });
  follow(_bookIn, read(member));
  updateStatus();
}

void HadithBookModel::setBook(const std::optional<HadithBook>& book) {
  // Set before the cards are made, because `filter` ends in `updateStatus`, which reads it. An
  // empty `book` is an answer too: the pack is not installed.
  _answered = true;
  _book = book ? std::make_shared<const HadithBook>(*book) : nullptr;
  _all.clear();       // the old book's cards go before the favourites are read for the new one
  followFavorites();  // the numbers only: there are no cards to remake yet
  makeCards();
}

void HadithBookModel::makeCards() {
  _all.clear();
  if (_book) {
    _all.reserve(_book->entries.size());
    for (std::size_t i = 0; i < _book->entries.size(); ++i) {
      const HadithEntry& e = _book->entries[i];
      _all.push_back(_cards.item({int(i), QString::number(e.number), hadith::chipText(_title, e.number), e.arabic,
                                  e.indonesian, _favorites.count(e.number) > 0}));
    }
  }
  // Forced, since new rows can have the same places as the old ones, for example after a change of
  // title.
  filter(true);
}

// The numbers of this pack among the favourites, from the one shared set of favourite keys; only
// the cards whose answer changed are made again.
void HadithBookModel::followFavorites() {
  const auto& keys = read(favoriteKeysProvider);
  std::set<qint64> now;
  if (keys && !_packId.isEmpty()) {
    // The slash belongs to the prefix, so the pack "abc" takes 12 from "abc/12" but ignores
    // "abcd/12". A reference whose rest is not a whole number is skipped.
    const QString prefix = _packId + u'/';
    for (const auto& [kind, ref] : *keys) {
      if (kind != hadith::kFavoriteKind || !ref.startsWith(prefix)) continue;
      bool ok = false;
      const qint64 n = QStringView(ref).mid(prefix.size()).toLongLong(&ok);
      if (ok) now.insert(n);
    }
  }
  if (now == _favorites) return;
  _favorites = std::move(now);
  // With no rows yet the new set is only kept; `makeCards` reads it when it builds them.
  if (!_book || _all.empty()) return;
  bool changed = false;
  for (std::size_t i = 0; i < _all.size(); ++i) {
    // Looked up by number, so entries that share a number are marked together.
    const bool favorite = _favorites.count(_book->entries[i].number) > 0;
    if (_all[i].values[kFavoriteRole].toBool() == favorite) continue;
    _all[i].values[kFavoriteRole] = favorite;
    changed = true;
  }
  // The places are the same as before, so an unforced filter would return early and the list would
  // keep the old flags.
  if (changed) filter(true);
}

void HadithBookModel::filter(bool force) {
  std::vector<int> now = _book ? _book->search(_query) : std::vector<int>();
  if (!force && now == _shown) return;
  _shown = std::move(now);
  std::vector<LiveListModel::Item> items;
  items.reserve(_shown.size());
  // Copied and not moved: `_all` must stay complete for the next query.
  for (int i : _shown) items.push_back(_all[std::size_t(i)]);
  _cards.model()->setItems(std::move(items));
  updateStatus();
}

// The order of the tests is the rule: an error hides everything else, and a missing book counts as
// not installed only after the read has answered.
void HadithBookModel::updateStatus() {
  if (!error().isEmpty()) return void(_status.set(QStringLiteral("error")));
  if (!_answered) return void(_status.set(QStringLiteral("loading")));
  if (!_book) return void(_status.set(QStringLiteral("notInstalled")));
  _status.set(_shown.empty() ? QStringLiteral("noResults") : QStringLiteral("ready"));
}

QString HadithBookModel::language() const {
  const QString shown = LocalizationScope::instance()->language();
  const auto& settings = read(settingsStateProvider);
  return settings ? readingLanguage(settings->locale, shown) : interfaceReadingLanguage(shown);
}

// The place is an index into the whole book, not a row of the filtered list. The pointer is good
// only while `_book` holds the same book, so callers use it at once and don't keep it.
const HadithEntry* HadithBookModel::entryAt(int place) const {
  if (!_book || place < 0 || std::size_t(place) >= _book->entries.size()) return nullptr;
  return &_book->entries[std::size_t(place)];
}

QString HadithBookModel::copyText(int place) const {
  const HadithEntry* e = entryAt(place);
  return e ? formatCopyText(hadith::payload(*e, _title, language(), _packId)) : QString();
}

bool HadithBookModel::copyToClipboard(int place) const {
  const QString text = copyText(place);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (text.isEmpty() || !clipboard) return false;
  clipboard->setText(text);
  return true;
}

QVariantMap HadithBookModel::sharePayload(int place) const {
  const HadithEntry* e = entryAt(place);
  return e ? ShareAyah::toVariant(hadith::payload(*e, _title, language(), _packId)) : QVariantMap();
}

// The card is not changed here; its flag follows when the favourite keys change and
// `followFavorites` runs.
void HadithBookModel::toggleFavorite(int place) {
  const HadithEntry* e = entryAt(place);
  if (!e) return;
  read(favoritesRepoProvider)
      ->toggle(hadith::kFavoriteKind, hadith::favoriteRef(_packId, e->number), hadith::favoriteLabel(_title, e->number))
      .onFailed(this, [](const std::exception& error) { diag(lcHadith(), "favourite toggle failed", error); });
}

QString HadithBookModel::installPercent() const { return hadith::percentText(_installProgress); }

QString HadithBookModel::installSaid() const {
  return AppLocalizations(LocalizationScope::instance()->language())
      .t(u"downloading")
      .replace(QStringLiteral("{pct}"), QString::number(hadith::percent(_installProgress)));
}

void HadithBookModel::setInstall(bool busy, double progress, const QString& error) {
  // Equal values emit nothing, which spares the bindings of all the install properties.
  if (busy == _installing && progress == _installProgress && error == _installError) return;
  _installing = busy;
  _installProgress = progress;
  _installError = error;
  emit installChanged();
}

void HadithBookModel::install() {
  if (_installing || _packId.isEmpty()) return;
  // Marked busy before anything asynchronous starts, so a second call returns at the guard above.
  setInstall(true, 0, {});
  const QString packId = _packId;
  QPointer<HadithBookModel> self(this);
  auto fail = [self, packId](const QString& text) {
    if (self && self->_packId == packId) self->setInstall(false, 0, text);
  };
  auto* manifest = new QFutureWatcher<ContentManifest>(this);  // goes with the screen
  connect(manifest, &QFutureWatcherBase::finished, this, [this, manifest, packId, fail] {
    manifest->deleteLater();
    if (packId != _packId) return;
    std::optional<PackEntry> entry;
    // `result()` throws again what made the catalogue fail, and the user sees its description as
    // the install error.
    try {
      for (const PackEntry& e : manifest->future().result().packs) {
        if (e.id == packId) entry = e;
      }
    } catch (...) {
      return fail(describeCurrentException());
    }
    if (!entry) return fail(AppLocalizations(LocalizationScope::instance()->language()).t(u"packNotInCatalogue"));

    QPointer<HadithBookModel> self(this);
    // The repository holds this callback and may call it after the screen is gone, hence the
    // guarded pointer and not `this`.
    auto onProgress = [self, packId](double fraction) {
      if (!self || self->_packId != packId || !self->_installing) return;
      // Only a new whole percentage is announced: 0.426 and 0.429 are both 43, so the second
      // changes nothing.
      if (hadith::percent(fraction) == hadith::percent(self->_installProgress)) return;
      self->setInstall(true, fraction, {});
    };
    whenFinished(read(packRepositoryProvider)->download(*entry, std::move(onProgress)),
                 [this, packId, fail](const QString& error) {
                   if (packId != _packId) return;
                   if (!error.isEmpty()) return fail(error);
                   setInstall(false, 0, {});
                   // Installed: read the book now (a pack that appears does not reload it by itself).
                   container().invalidate(hadithBookProvider(packId));
                 });
  });
  // Set after `finished` is connected, so that a future which is already done is not missed.
  manifest->setFuture(read(manifestProvider));
}
