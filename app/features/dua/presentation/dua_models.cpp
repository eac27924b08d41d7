/*
 * Turns the du'a collection and the situation groups into the properties and lists that QML binds
 * to. The three library models share a base that holds the collection and the language and
 * announces a change of either through contentChanged, from which each of them remakes its own
 * lists or count. Counts live in the counters provider under category id and position, so the
 * reader and the category's rows read the same numbers. The finder stands apart: it has its own
 * repository, matches a chosen situation asynchronously, and drops answers that arrive after a
 * newer choice.
 */
#include "app/features/dua/presentation/dua_models.h"

#include "app/core/device/haptics.h"
#include "app/core/settings/settings_controller.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/features/dua/data/dhikr_counters.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/share_ayah.h"
#include "app/shared_ui/share_picker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Fills the "{n}" placeholder of a translated text with the number as the localization writes it,
// so each translation decides where the number stands.
QString withN(const AppLocalizations& l, const char16_t* key, int n) {
  return l.t(key).replace(QStringLiteral("{n}"), l.number(n));
}

// The language of the library's texts: the settings' locale, else the interface's language; "en"
// while the settings are not loaded.
QString libraryLanguage(const SettingsStatePtr& settings) {
  if (!settings) return QStringLiteral("en");
  return readingLanguage(settings->locale, LocalizationScope::instance()->language());
}

}  // namespace

Provider<std::shared_ptr<DuaRepository>> finderRepoProvider("duaFinderRepo", [](Ref<std::shared_ptr<DuaRepository>>&) {
  return std::make_shared<DuaRepository>();
});

// The provider's value is the future itself, so a model that follows it later gets the same load
// instead of starting another.
Provider<QFuture<SituationGroups>> finderGroupsProvider("duaFinderGroups", [](Ref<QFuture<SituationGroups>>& ref) {
  return ref.read(finderRepoProvider)->loadSituationTags();
});

// --- DuaCollectionModel ----------------------------------------------------------------------

DuaCollectionModel::DuaCollectionModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent), _collectionIn([this](const DuaCategories& categories) {
        // The copy is stored before the signal goes out, because the slots read it back through
        // categories() and category().
        _categories = categories;
        emit contentChanged();
      }) {
  connect(this, &ViewModel::loadingChanged, this, &DuaCollectionModel::updateStatus);
  connect(this, &ViewModel::errorChanged, this, &DuaCollectionModel::updateStatus);
  follow(_collectionIn, read(duaCategoriesProvider));
  // The language has two sources, the settings' locale and the interface language, so a change of
  // either one works it out again.
  onChange([this] { updateLanguage(); }, settingsStateProvider);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this,
          &DuaCollectionModel::updateLanguage);
  updateStatus();
}

// The pointer leads into the stored collection and ends with it: use it at once and do not keep it
// across a signal or a new load. Null means either not loaded or no such id; missing() in the
// derived models tells the two apart by the status.
const DuaCategory* DuaCollectionModel::category(const QString& id) const {
  if (!_categories) return nullptr;
  for (const DuaCategory& c : *_categories) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

void DuaCollectionModel::updateStatus() {
  // An error outranks content, so a failure shows even when a collection is already held.
  if (!error().isEmpty()) {
    _status.set(QStringLiteral("error"));
  } else {
    _status.set(_categories ? QStringLiteral("ready") : QStringLiteral("loading"));
  }
}

void DuaCollectionModel::updateLanguage() {
  // contentChanged follows only when the language really became another one, which spares the
  // derived models a rebuild on unrelated settings changes.
  if (_language.set(libraryLanguage(read(settingsStateProvider)))) emit contentChanged();
}

// --- DuaLibraryModel -------------------------------------------------------------------------

DuaLibraryModel::DuaLibraryModel(QObject* parent) : DuaLibraryModel(StateContainer::instance(), parent) {}

// Tiles are keyed by category id and results by the number that search() makes from the hit's
// position. The "reciteText" and "source" roles are empty here; with them a result row offers
// every role that the finder's cards have.
DuaLibraryModel::DuaLibraryModel(StateContainer* container, QObject* parent)
    : DuaCollectionModel(container, parent),
      _tiles(this, [](const Tile& t) { return t.id; },
             {{"categoryId", [](const Tile& t) { return t.id; }},
              {"title", [](const Tile& t) { return t.title; }},
              {"subtitle", [](const Tile& t) { return t.subtitle; }},
              {"countText", [](const Tile& t) { return t.countText; }},
              {"accent", [](const Tile& t) { return t.accent; }}}),
      _results(this, [](const Result& r) { return qint64(r.key); },
               {{"categoryId", [](const Result& r) { return r.categoryId; }},
                {"kicker", [](const Result& r) { return r.kicker; }},
                {"arabic", [](const Result& r) { return r.arabic; }},
                {"trans", [](const Result& r) { return r.trans; }},
                {"translation", [](const Result& r) { return r.translation; }},
                {"reciteText", [](const Result&) { return QString(); }},
                {"source", [](const Result&) { return QString(); }}}) {
  // The order matters: the index is rebuilt before search() runs again, because its hits are
  // positions in the collection and the category titles inside it depend on the language.
  connect(this, &DuaCollectionModel::contentChanged, this, [this] {
    makeTiles();
    if (categories()) _search = dua::Search(*categories(), language());
    search();
  });
  // Subtitles and count texts come from the interface's localization. That can change while the
  // settings' locale keeps language() the same, and then no contentChanged would come to remake
  // the tiles.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &DuaLibraryModel::makeTiles);
}

void DuaLibraryModel::setQuery(const QString& query) {
  if (query == _query) return;
  // Stored before the signal, since `searching` is notified by queryChanged too and is worked out
  // from this text.
  _query = query;
  emit queryChanged();
  search();
}

QString DuaLibraryModel::firstCategory() const {
  return categories() && !categories()->empty() ? categories()->front().id : QString();
}

QString DuaLibraryModel::sourceText() const {
  return LocalizationScope::instance()->localizations().t(u"sourceLabel") +
         QStringLiteral(" · Hisn al-Muslim · Sa'id ibn Ali ibn Wahf al-Qahtani");
}

QVariantMap DuaLibraryModel::grid(double width, double textScale) const {
  const dua::Grid g = dua::gridFor(width, textScale);
  return {{"columns", g.columns}, {"spacing", g.spacing}, {"tileHeight", g.tileHeight}};
}

// Titles follow the library's language, while subtitles and counts follow the interface's, so one
// tile can mix two languages. Without a collection the list is set to empty.
void DuaLibraryModel::makeTiles() {
  std::vector<Tile> tiles;
  if (const DuaCategories* all = categories()) {
    const AppLocalizations l = LocalizationScope::instance()->localizations();
    for (std::size_t i = 0; i < all->size(); ++i) {
      const DuaCategory& c = (*all)[i];
      tiles.push_back({c.id, c.titleFor(language()), dua::subtitleFor(c.id, l),
                       withN(l, u"dhikrItemCount", int(c.items.size())), i < 2});
    }
  }
  _tiles.set(tiles);
}

// Runs the query again and replaces all rows; a blank query or a collection not yet loaded leaves
// none. The hits are used as positions without a range check, which holds because the index is
// made from this same collection.
void DuaLibraryModel::search() {
  std::vector<Result> rows;
  const DuaCategories* all = categories();
  if (all && searching()) {
    for (const dua::Search::Hit& hit : _search.find(_query)) {
      const DuaCategory& c = (*all)[std::size_t(hit.category)];
      const DuaItem& item = c.items[std::size_t(hit.item)];
      // The key joins both positions into one number: item 15 of category 2 gets 200015. Keys stay
      // distinct as long as a category has fewer than 100000 items.
      rows.push_back({hit.category * 100000 + hit.item, c.id, c.titleFor(language()).toUpper(), item.ar, item.trans,
                      language() == u"id" ? item.id : item.en});
    }
  }
  _results.set(rows);
}

// --- DhikrCategoryModel ----------------------------------------------------------------------

DhikrCategoryModel::DhikrCategoryModel(QObject* parent) : DhikrCategoryModel(StateContainer::instance(), parent) {}

DhikrCategoryModel::DhikrCategoryModel(StateContainer* container, QObject* parent)
    : DuaCollectionModel(container, parent),
      _rows(this, [](const Row& r) { return qint64(r.index); },
            {{"index", [](const Row& r) { return r.index; }},
             {"number", [](const Row& r) { return r.number; }},
             {"line", [](const Row& r) { return r.line; }},
             {"arabic", [](const Row& r) { return r.arabic; }},
             {"reciteText", [](const Row& r) { return r.reciteText; }},
             {"countText", [](const Row& r) { return r.countText; }}}) {
  connect(this, &DuaCollectionModel::contentChanged, this, &DhikrCategoryModel::makeRows);
}

// Emits contentChanged by hand although the collection is the same: title, countText and missing
// are notified by it, and the constructor's connection remakes the rows from it. The id has to be
// stored first, as all of these look it up.
void DhikrCategoryModel::setCategoryId(const QString& id) {
  if (id == _categoryId) return;
  _categoryId = id;
  emit categoryIdChanged();
  emit contentChanged();
}

// Waiting for "ready" keeps a page from being reported missing while the collection still loads or
// has failed.
bool DhikrCategoryModel::missing() const { return status() == u"ready" && !category(_categoryId); }

QString DhikrCategoryModel::title() const {
  const DuaCategory* c = category(_categoryId);
  return c ? c->titleFor(language()) : QString();
}

QString DhikrCategoryModel::countText() const {
  const DuaCategory* c = category(_categoryId);
  return c ? withN(LocalizationScope::instance()->localizations(), u"dhikrItemCount", int(c->items.size())) : QString();
}

void DhikrCategoryModel::refreshCounts() { makeRows(); }

// Rebuilds every row from the collection and the stored counts. An unknown or empty category id,
// or a collection not yet loaded, gives an empty list.
void DhikrCategoryModel::makeRows() {
  std::vector<Row> rows;
  if (const DuaCategory* c = category(_categoryId)) {
    const AppLocalizations l = LocalizationScope::instance()->localizations();
    const auto& counters = read(dhikrCountersProvider);
    const bool arabicLine = language() == u"ar";
    for (std::size_t i = 0; i < c->items.size(); ++i) {
      const DuaItem& item = c->items[i];
      // An item without a transliteration falls back to its Arabic text in any language; the flag
      // goes along so that the row can tell which text it shows.
      const bool arabic = arabicLine || item.trans.isEmpty();
      // Counts are stored by place, not by the item's text, so putting the items of a category in
      // another order would give them each other's counts.
      const int count = counters->get(c->id, int(i));
      // The index starts at 0 and the shown number at 1. A target below 2 and a count of 0 give
      // empty texts, so "1 time" or "0" is never shown.
      rows.push_back({int(i), QString::number(i + 1),
                      arabic ? dua::cutArabic(item.ar) : dua::cutTransliteration(item.trans), arabic,
                      item.repeat > 1 ? withN(l, u"duaReciteN", item.repeat) : QString(),
                      count > 0 ? withN(l, u"dhikrCounterValue", count) : QString()});
    }
  }
  _rows.set(rows);
}

// --- DhikrReaderModel ------------------------------------------------------------------------

DhikrReaderModel::DhikrReaderModel(QObject* parent) : DhikrReaderModel(StateContainer::instance(), parent) {}

// The default scheduler ties the timer to this object, so a pending step does not run once the
// model is destroyed. setScheduler can replace it, which is why the step in tap() also guards
// itself.
DhikrReaderModel::DhikrReaderModel(StateContainer* container, QObject* parent)
    : DuaCollectionModel(container, parent),
      _schedule([this](int ms, std::function<void()> step) { QTimer::singleShot(ms, this, std::move(step)); }) {
  // The reader keeps no copy of the item. A new collection or language only needs the bindings to
  // read again and the count to be fetched for what now stands at this place.
  connect(this, &DuaCollectionModel::contentChanged, this, [this] {
    emit itemChanged();
    loadCount();
  });
  onChange(
      [this] {
        const auto& settings = read(settingsStateProvider);
        // Mirrors the setting and is off while the settings are not loaded. This is the place that
        // changes the flag; toggleAutoAdvance() only writes the setting.
        _autoAdvance.set(settings && settings->dhikrAutoAdvance);
      },
      settingsStateProvider);
}

// Category and index are set one after the other, so for a moment the new category is paired with
// the old index. If that place does not exist, item() is null and the count is 0 until the index
// follows.
void DhikrReaderModel::setCategoryId(const QString& id) {
  if (id == _categoryId) return;
  _categoryId = id;
  emit itemChanged();
  loadCount();
}

// Any number is accepted here; item() checks the range, and missing() reports a place that does
// not exist.
void DhikrReaderModel::setIndex(int index) {
  if (index == _index) return;
  _index = index;
  emit itemChanged();
  loadCount();
}

// The one range check that the other members rely on. In a category of 10 items, places 0 to 9 are
// valid, and -1 and 10 give null. The pointer leads into the collection and is not to be kept.
const DuaItem* DhikrReaderModel::item() const {
  const DuaCategory* c = currentCategory();
  if (!c || _index < 0 || std::size_t(_index) >= c->items.size()) return nullptr;
  return &c->items[std::size_t(_index)];
}

bool DhikrReaderModel::missing() const { return status() == u"ready" && !item(); }

QString DhikrReaderModel::title() const {
  const DuaCategory* c = currentCategory();
  return c ? c->titleFor(language()) : QString();
}

// The place counted from 1 over the number of items, both written by the localization: index 2 of
// 10 items reads as 3/10.
QString DhikrReaderModel::position() const {
  const DuaCategory* c = currentCategory();
  return item() ? LocalizationScope::instance()->localizations().number(_index + 1) + u'/' +
                      LocalizationScope::instance()->localizations().number(qint64(c->items.size()))
                : QString();
}

QString DhikrReaderModel::arabic() const { return item() ? item()->ar : QString(); }
QString DhikrReaderModel::trans() const { return item() ? item()->trans : QString(); }
QString DhikrReaderModel::translation() const { return item() ? dua::translationFor(*item(), language()) : QString(); }
QString DhikrReaderModel::source() const { return item() && item()->source ? *item()->source : QString(); }

QString DhikrReaderModel::reciteText() const {
  return item() && item()->repeat > 1
             ? withN(LocalizationScope::instance()->localizations(), u"duaReciteN", item()->repeat)
             : QString();
}

// A non-null item() already proves that the category exists and the index is not negative, so the
// pointer and the cast can be used. At index 9 of 10 the test is 10 < 10, and there is no next
// item.
bool DhikrReaderModel::canNext() const {
  const DuaCategory* c = currentCategory();
  return item() && std::size_t(_index) + 1 < c->items.size();
}

bool DhikrReaderModel::done() const { return item() && dua::isDone(item()->repeat, _count); }

QString DhikrReaderModel::counterLabel() const {
  if (!item()) return {};
  const AppLocalizations l = LocalizationScope::instance()->localizations();
  // An item with a target below 2 has no goal to announce, so its label carries the count alone.
  return item()->repeat < 2 ? l.a11yCounterOpen(title(), _count) : l.a11yCounter(title(), _count, item()->repeat);
}

QString DhikrReaderModel::copyText() const {
  return item() ? formatCopyText(dua::payload(*item(), language())) : QString();
}

QVariantMap DhikrReaderModel::sharePayload() const {
  return item() ? ShareAyah::toVariant(dua::payload(*item(), language())) : QVariantMap();
}

void DhikrReaderModel::setCount(int count) { _count.set(count); }

void DhikrReaderModel::loadCount() {
  // Without an item the counter shows 0 and the store is not asked.
  if (!item()) return setCount(0);
  setCount(read(dhikrCountersProvider)->get(_categoryId, _index));
}

void DhikrReaderModel::tap() {
  // The item's values are copied before setCount() emits. A handler may change the page, and the
  // rest of the tap has to speak of the item that was tapped.
  const DuaItem* shown = item();
  if (!shown) return;
  const int repeat = shown->repeat;
  const QString categoryId = _categoryId;
  const int index = _index;
  const bool last = !canNext();
  QPointer<DhikrReaderModel> self(this);
  // The count is in memory at once (a ready future); the file follows behind it.
  const int v = read(dhikrCountersProvider)->increment(categoryId, index).result();
  setCount(v);
  if (dua::offersEveningReminder(categoryId, last, v, repeat)) offerEveningReminder();
  const auto& settings = read(settingsStateProvider);
  const auto& haptics = read(hapticsProvider);
  // The short vibration marks taps that do not complete a target. With a repeat of 3, taps 1 and 2
  // vibrate, tap 3 gives the heavy impact below, and tap 4 gives neither; an item without a target
  // can vibrate on each tap.
  if (settings && settings->dhikrVibrate && haptics->canVibrate() && (repeat < 2 || v < repeat)) {
    haptics->vibrate(25, 64);
  }
  // Equality, not "at least": the target is celebrated and the advance scheduled on the one tap
  // that reaches it, not on the taps after it.
  if (repeat > 1 && v == repeat) {
    haptics->heavyImpact();
    if (_autoAdvance) {
      _schedule(kAdvanceDelayMs, [self, categoryId, index] {
        // The reader may have been closed or moved on during the delay. Without these checks a
        // swipe made by hand would be followed by a second step, skipping an item.
        if (self && self->_categoryId == categoryId && self->_index == index && self->canNext()) self->next();
      });
    }
  }
}

void DhikrReaderModel::previous() {
  if (!canPrevious()) return;
  _index -= 1;
  // Cleared before itemChanged, so that handlers of that signal do not meet the new item with the
  // old one's count; loadCount() then brings the stored one.
  _count.set(0);
  emit itemChanged();
  loadCount();
}

void DhikrReaderModel::next() {
  if (!canNext()) return;
  _index += 1;
  _count.set(0);
  emit itemChanged();
  loadCount();
}

// The shown count drops to 0 only when the store has finished. Should the reader have moved to
// another item by then, its count is left alone and no message appears, though the stored count of
// the first item was still the one reset.
void DhikrReaderModel::reset() {
  if (!item()) return;
  QPointer<DhikrReaderModel> self(this);
  const QString categoryId = _categoryId;
  const int index = _index;
  auto* watcher = new QFutureWatcher<bool>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [self, watcher, categoryId, index] {
    watcher->deleteLater();
    if (!self || self->_categoryId != categoryId || self->_index != index) return;
    self->setCount(0);
    emit self->message(LocalizationScope::instance()->localizations().t(u"dhikrResetDone"), 2000);
  });
  // Set after the connection, so that a future that finishes quickly cannot do so unheard.
  watcher->setFuture(read(dhikrCountersProvider)->reset(categoryId, index));
}

void DhikrReaderModel::toggleAutoAdvance() {
  // The new value is taken from the shown flag now and passed along; the flag itself changes when
  // the settings report back through the constructor's onChange.
  const bool on = !_autoAdvance;
  read(settingsControllerProvider)->mutate([on](const SettingsState& s) {
    SettingsState next = s;
    next.dhikrAutoAdvance = on;
    return next;
  });
}

void DhikrReaderModel::copy() {
  if (!item()) return;
  QGuiApplication::clipboard()->setText(copyText());
  emit message(LocalizationScope::instance()->localizations().t(u"copied"), 2000);
}

// Offers at most once in this model's life. The flag is set only after the other conditions hold,
// so a tap made while the reminder is on or no prayer times are known does not use up the offer.
void DhikrReaderModel::offerEveningReminder() {
  if (_eveningOffered) return;
  const auto& reminders = read(dailyRemindersProvider);
  if (reminders.evening) return;
  if (!read(hasPrayerTimesProvider)) return;
  _eveningOffered = true;
  emit eveningOfferWanted();
}

// --- DuaFinderModel --------------------------------------------------------------------------

DuaFinderModel::DuaFinderModel(QObject* parent) : DuaFinderModel(StateContainer::instance(), parent) {}

// The status lambda is connected before the groups are followed. It also listens to groupsChanged,
// because "ready" depends on the groups being stored, which happens just before makeGroups()
// emits.
DuaFinderModel::DuaFinderModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _groupsIn([this](const SituationGroups& groups) {
        _groups = groups;
        makeGroups();
        if (!_situationId.isEmpty()) match();  // chosen before the groups were in
      }),
      _results(this, [](const Card& c) { return qint64(c.key); },
               {{"kicker", [](const Card& c) { return c.kicker; }},
                {"reciteText", [](const Card& c) { return c.reciteText; }},
                {"arabic", [](const Card& c) { return c.arabic; }},
                {"trans", [](const Card& c) { return c.trans; }},
                {"translation", [](const Card& c) { return c.translation; }},
                {"source", [](const Card& c) { return c.source; }}}) {
  auto status = [this] {
    _status.set(!error().isEmpty() ? QStringLiteral("error")
                : _groups          ? QStringLiteral("ready")
                                   : QStringLiteral("loading"));
  };
  connect(this, &ViewModel::loadingChanged, this, status);
  connect(this, &ViewModel::errorChanged, this, status);
  connect(this, &DuaFinderModel::groupsChanged, this, status);
  follow(_groupsIn, read(finderGroupsProvider));
  onChange([this] { makeGroups(); }, settingsStateProvider);
}

QString DuaFinderModel::language() const { return libraryLanguage(read(settingsStateProvider)); }

// Null while the groups are loading and also for an id that none of them has; match() tells the
// two cases apart. The pointer leads into the stored groups and ends when they are replaced.
const SituationTag* DuaFinderModel::situation() const {
  if (!_groups) return nullptr;
  for (const SituationGroup& g : *_groups) {
    for (const SituationTag& t : g.situations) {
      if (t.id == _situationId) return &t;
    }
  }
  return nullptr;
}

QString DuaFinderModel::situationLabel() const {
  const SituationTag* t = situation();
  return t ? t->labelFor(language()) : QString();
}

// Builds the nested list for QML, groups with their chips, in the current language.
// situationChanged goes out as well, since the chosen situation's label depends on both the groups
// and the language.
void DuaFinderModel::makeGroups() {
  if (!_groups) return;
  const QString lang = language();
  QVariantList shown;
  for (const SituationGroup& g : *_groups) {
    QVariantList chips;
    for (const SituationTag& t : g.situations) chips.append(QVariantMap{{"id", t.id}, {"label", t.labelFor(lang)}});
    shown.append(QVariantMap{{"id", g.id}, {"label", g.labelFor(lang)}, {"situations", chips}});
  }
  _groupsShown = shown;
  emit groupsChanged();
  emit situationChanged();
}

void DuaFinderModel::setSituationId(const QString& id) {
  if (id == _situationId) return;
  _situationId = id;
  emit situationChanged();
  match();
}

// Matches the chosen situation afresh (the collection is read again). A failure shows its text
// instead of spinning; a result for an earlier choice is dropped.
void DuaFinderModel::match() {
  // Raised before any early return, so each new choice outdates the match still running. If A
  // starts as 1 and B as 2, A's late answer finds 1 against 2 and is dropped.
  const quint64 generation = ++_matchGeneration;
  _results.set({});
  _resultsStatus = QStringLiteral("loading");
  _resultsError.clear();
  emit resultsStatusChanged();
  const SituationTag* tag = situation();
  // With the groups still loading, the status stays "loading" and the groups' sink calls this
  // again when they arrive.
  if (!tag) {
    if (_groups) {  // no such situation: nothing answers it
      _resultsStatus = QStringLiteral("ready");
      emit resultsStatusChanged();
    }
    return;
  }
  auto* watcher = new QFutureWatcher<std::vector<DuaMatch>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    if (generation != _matchGeneration) return;
    QFuture<std::vector<DuaMatch>> done = watcher->future();
    try {
      // The future is already finished, so this does not block; it is here to rethrow a failure of
      // the match, which becomes the error text.
      done.waitForFinished();
    } catch (const std::exception& e) {
      _resultsStatus = QStringLiteral("error");
      _resultsError = QString::fromUtf8(e.what());
      return emit resultsStatusChanged();
    }
    const QString lang = language();
    const AppLocalizations l = LocalizationScope::instance()->localizations();
    std::vector<Card> cards;
    // A future can finish without a result, for instance when cancelled. Asking it for one is not
    // allowed, so that case counts as no matches.
    const std::vector<DuaMatch> matches = done.resultCount() > 0 ? done.result() : std::vector<DuaMatch>{};
    for (std::size_t i = 0; i < matches.size(); ++i) {
      const DuaMatch& m = matches[i];
      cards.push_back({int(i), textFor(m.categoryTitle, lang, m.categoryId).toUpper(),
                       m.item.repeat > 1 ? withN(l, u"duaReciteN", m.item.repeat) : QString(), m.item.ar, m.item.trans,
                       dua::translationFor(m.item, lang), m.item.source.value_or(QString())});
    }
    // The cards are in place before the status turns "ready", so a page reacting to the signal
    // finds them.
    _results.set(cards);
    _resultsStatus = QStringLiteral("ready");
    emit resultsStatusChanged();
  });
  watcher->setFuture(read(finderRepoProvider)->matchSituation(*tag));
}
