/*
 * Joins the surah's text, tajweed markup, favourites, settings and selection into the rows the
 * reader's list shows, and wires up the helpers for position, recitation and auto-scroll. Each
 * source has its own handler, which stores what it read and, where the rows depend on it, calls
 * rebuildRows to make them all again from the members. A change of surah resets the helpers before
 * load fetches the text. Answers that arrive late are checked against the load generation or the
 * surah number, and dropped when the reader has moved on.
 */
#include "app/features/quran/presentation/surah_reader_model.h"

#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/core/viewmodel/js_promise.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/quran/juz_index.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/data/tajweed_repo.h"
#include "app/features/quran/presentation/ayah_actions_model.h"
#include "app/features/quran/presentation/surah_reader_rules.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/share_ayah.h"
#include "app/shared_ui/share_picker.h"

#include <QFutureWatcher>
#include <QGuiApplication>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcReader, "tavrel.reader", QtInfoMsg)

SurahReaderModel::SurahReaderModel(QObject* parent) : ViewModel(parent) { setUp(); }

SurahReaderModel::SurahReaderModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  setUp();
}

SurahReaderModel::~SurahReaderModel() = default;

// Shared by both constructors. The helpers are made before the handlers are subscribed, since
// followSettings, attachPlayback and rebuildRows use them without a null check.
void SurahReaderModel::setUp() {
  StateContainer* c = &container();
  auto clock = [this] { return now(); };
  _position = new ReadingPosition(clock, this);
  _recitation = new ReaderRecitation(clock, this);
  // The recitation decides when an ayah should come into view, the position knows where it is.
  connect(_recitation, &ReaderRecitation::followAyah, _position, &ReadingPosition::follow);
  ReadingPosition::Writes writes;
  writes.saveLastRead = [c](int surah, int ayah) {
    // A failed save is only logged; the next recorded move of the position writes again.
    c->read(lastReadRepoProvider)->save(surah, ayah).onFailed([](const std::exception& e) {
      diag(lcReader(), "saving the position failed", QString::fromUtf8(e.what()));
    });
  };
  writes.markSurahRead = [c](int surah) {
    // Also only logged, and ReadingPosition has set its flag by then, so the same visit does not
    // try again.
    c->read(khatamRepoProvider)->markSurahRead(surah).onFailed([](const std::exception& e) {
      diag(lcReader(), "recording a reading failed", QString::fromUtf8(e.what()));
    });
  };
  _position->setWrites(std::move(writes));
  AutoScroller::Scroll scroll{.extent = [this] { return _position->extent(); },
                              .heights =
                                  [this] {
                                    std::vector<double> heights;
                                    for (const surah_reader::AyahBox& b : _position->geometry().built)
                                      heights.push_back(b.height);
                                    return heights;
                                  },
                              .jumpTo = [this](double offset) { _position->jumpTo(offset); }};
  AutoScroller::Settings pace{.pace =
                                  [this] {
                                    const auto& s = read(settingsStateProvider);
                                    // Until the settings are loaded the default pace counts.
                                    return double((s ? s : defaultSettingsState())->quranAutoScrollAyahsPerMin);
                                  },
                              .storePace =
                                  [c](int value) {
                                    return c->read(settingsControllerProvider)->mutate([value](const SettingsState& s) {
                                      // The change is made on a copy of the current state, so the
                                      // other settings keep their values.
                                      SettingsState next = s;
                                      next.quranAutoScrollAyahsPerMin = value;
                                      return next;
                                    });
                                  }};
  _autoScroll = new AutoScroller(std::move(scroll), std::move(pace), AutoScroller::timerTicker(), this);
  _selection = new AyahSelection(this);
  // The rows carry whether their ayah is chosen, so a tap redraws the cards it changed.
  connect(_selection, &AyahSelection::changed, this, [this] { rebuildRows(); });
  // Coming back to the front stops a running scroll.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) _autoScroll->stop();
  });
  onChange([this] { followSettings(); }, settingsStateProvider);
  // The reading language is worked out from both the stored locale and the app's language, so
  // either change leads to the same handler.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] { followSettings(); });
  onChange([this] { attachPlayback(); }, quranAudioControllerProvider);
  onChange([this] { followFavorites(); }, favoriteKeysProvider);
  onChange([this] { listenToEvents(); }, khatamEventsProvider);
}

// The saved ayahs of this surah, from the one shared set of favourite keys.
void SurahReaderModel::followFavorites() {
  const auto& keys = read(favoriteKeysProvider);
  std::set<int> saved;
  if (keys && _surah != 0) {
    // The colon belongs to the prefix: for surah 2, "2:" matches "2:255", which gives 255, but not
    // "20:5".
    const QString prefix = QString::number(_surah) + u':';
    for (const auto& [kind, ref] : *keys) {
      if (kind == u"quran-ayah" && ref.startsWith(prefix)) saved.insert(ref.mid(prefix.size()).toInt());
    }
  }
  // The key set is shared by all surahs, so a change often leaves this one's ayahs as they were.
  if (saved == _saved) return;
  _saved = std::move(saved);
  rebuildRows();
}

QDateTime SurahReaderModel::now() const { return readClock(read(clockProvider)); }

// --- Inputs ----------------------------------------------------------------------------------------

void SurahReaderModel::setSurah(int surah) {
  // An unknown number becomes 0, the state without a surah: no text, no names and an ayah count of
  // 0.
  if (!SurahIndex::find(surah)) surah = 0;
  if (surah == _surah) return;
  _surah = surah;
  _loaded.set(false);
  // The ayah may have been asked for before the surah was known, so the request is clamped again
  // to this surah's length.
  _target = clampAyah(_requestedAyah.isValid() ? _requestedAyah.toInt() : 0);
  _position->start(_surah, ayahCount(), _target);
  _recitation->setSurah(_surah, ayahCount());
  // The step was measured on the old surah's items, and the chosen ayahs are numbers in the old
  // surah.
  _autoScroll->stop();
  _selection->end();
  _selection->setAyahCount(ayahCount());
  emit surahChanged();
  emit targetChanged();
  emit languageChanged();
  _saved.clear();
  followFavorites();
  // Comes last: it clears the old text and rebuilds the rows from the state set above.
  load();
}

int SurahReaderModel::clampAyah(int ayah) const {
  const SurahMeta* meta = SurahIndex::find(_surah);
  // 0 stands for no ayah. In a surah of 286 ayahs a request for 300 gives 286, and one for -1
  // gives 0.
  if (ayah < 1) return 0;
  return meta ? std::min(ayah, meta->ayahCount) : 0;
}

void SurahReaderModel::setAyahVariant(const QVariant& ayah) {
  // The request is kept as it came: while there is no surah the target is 0, and setSurah reads
  // the request again.
  _requestedAyah = ayah.isValid() && !ayah.isNull() ? ayah : QVariant();
  bool ok = false;
  const qint64 n = _requestedAyah.toLongLong(&ok);
  // Held to a small range before it is narrowed to int: 5000000000 becomes 100000 and then the
  // surah's last ayah, where a plain cast would give some other number. Text that is no number
  // counts as 0.
  const int wanted = ok ? int(std::clamp<qint64>(n, -1, 100000)) : 0;
  const int target = clampAyah(wanted);
  if (target == _target) return;
  _target = target;
  _position->setTarget(_target);
  emit targetChanged();
}

void SurahReaderModel::setKhatam(bool on) {
  if (on == _khatam) return;
  _khatam = on;
  _position->setKhatam(on);
  emit khatamChanged();
}

void SurahReaderModel::load() {
  // Raised even for surah 0, so that a text still on its way for the surah just left finds a newer
  // generation and is dropped.
  const quint64 generation = ++_loadGeneration;
  _text.clear();
  _markup.clear();
  rebuildRows();
  if (_surah == 0) return;
  // Text and markup load side by side. Whichever comes second rebuilds the rows with both.
  followTajweed();
  auto* watcher = new QFutureWatcher<QList<Ayah>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    if (generation != _loadGeneration) return;
    QFuture<QList<Ayah>> done = watcher->future();
    try {
      // The future is finished, so this does not block; it rethrows a failure from the loading
      // into the catch below.
      done.waitForFinished();
      // A cancelled future finishes without a result, and asking it for one would not be valid.
      if (done.resultCount() == 0) return;
      _text = done.result();
    } catch (const std::exception& e) {
      diag(lcReader(), "loading the text failed", QString::fromUtf8(e.what()));
      return;
    }
    // The rows come first: setLoaded asks for the frame in which the position measures the items
    // and places the list.
    rebuildRows();
    // An empty text leaves the reader unloaded, as a failure does.
    _loaded.set(!_text.isEmpty());
    _position->setLoaded(_loaded);
  });
  // Set after the connection, so that a future already finished is still noticed.
  watcher->setFuture(QuranText::ayahsForSurah(_surah));
}

// Makes every row anew from the text and the state around it, so it can be called after any change
// and in any order. Without a text it gives an empty list.
void SurahReaderModel::rebuildRows() {
  std::vector<Row> rows;
  rows.reserve(std::size_t(_text.size()));
  const QString& lang = _language.get();
  for (const Ayah& a : _text) {
    Row r;
    r.ayah = a.ayah;
    r.arabic = a.arabic;
    r.transliteration = a.transliterationFor(lang);
    // Arabic readers get no translation; any language other than Indonesian and Arabic gets the
    // English one.
    r.translation = lang == u"id" ? a.translationId : lang == u"ar" ? QString() : a.translationEn;
    // Without markup the field keeps its default and the row has just its plain Arabic text.
    if (auto it = _markup.find(a.ayah); it != _markup.end()) r.markup = it->second;
    // Only the ayah that opens a juz carries its number and name, as 2:142 does for juz 2.
    if (auto juz = JuzIndex::startsHere(a.surah, a.ayah)) {
      r.juz = juz->number;
      r.juzName = juz->name;
    }
    r.saved = _saved.count(a.ayah) > 0;
    r.selected = _selection->contains(a.ayah);
    rows.push_back(std::move(r));
  }
  _ayahs.set(std::move(rows));
}

void SurahReaderModel::followSettings() {
  _settings = read(settingsStateProvider);
  const SettingsState defaults;
  // Defaults fill in until the settings are loaded.
  const SettingsState& s = _settings ? *_settings : defaults;
  _recitation->setReciteAlong(s.quranReciteAlongEnabled);
  _paper.set(s.quranPaperMode);
  const bool languageMoved = _language.set(readingLanguage(s.locale, LocalizationScope::instance()->language()));
  // Acts only when the switch itself moved. Otherwise any stored setting, such as a newly picked
  // scroll pace, would throw the markup away and fetch it again.
  if (_tajweed.set(s.quranTajweedEnabled)) followTajweed();
  if (languageMoved) rebuildRows();
}

// The surah's tajweed markup is watched only while tajweed is on; letting go of the cell releases it.
void SurahReaderModel::followTajweed() {
  // The old connection goes first, or each call would add another and the cell of the surah just
  // left would still be listened to.
  disconnect(_tajweedConnection);
  _tajweedConnection = {};
  // The old markup goes at once, so the rows show plain text until the new answer is there.
  if (!_markup.empty()) {
    _markup.clear();
    rebuildRows();
  }
  if (!_tajweed || _surah == 0) return;
  const int surah = _surah;
  // Runs once now and again whenever the cell changes. The surah is captured by value, so that a
  // late call can be told from one for the surah on screen.
  auto apply = [this, surah] {
    if (surah != _surah) return;
    QFuture<QList<TajweedVerse>> future = read(tajweedSurahProvider(surah));
    auto* watcher = new QFutureWatcher<QList<TajweedVerse>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, surah] {
      watcher->deleteLater();
      // Checked again on arrival, as the surah or the switch may have changed while the future was
      // pending.
      if (surah != _surah || !_tajweed) return;
      QFuture<QList<TajweedVerse>> done = watcher->future();
      std::map<int, QString> markup;
      try {
        done.waitForFinished();
        if (done.resultCount() == 0) return;
        // emplace does not overwrite, so a second verse with the same number is ignored, and the
        // loop over the plain text below fills only the gaps.
        for (const TajweedVerse& v : done.result()) markup.emplace(v.ayah, v.text);  // the first of an ayah
      } catch (...) {
        return;  // plain text stays
      }
      // An ayah the answer lacks is drawn through the tajweed renderer with its plain text.
      for (const Ayah& a : _text) markup.emplace(a.ayah, a.arabic);
      _markup = std::move(markup);
      rebuildRows();
    });
    watcher->setFuture(future);
  };
  _tajweedConnection = connect(container().cell(tajweedSurahProvider(surah)), &CellBase::changed, this, apply);
  // The signal tells only of later changes; this call takes up what the cell holds already.
  apply();
}

void SurahReaderModel::attachPlayback() { _recitation->setController(read(quranAudioControllerProvider)); }

void SurahReaderModel::listenToEvents() {
  auto events = read(khatamEventsProvider);
  // The same stream keeps its connections. A new one replaces them, so a cycle is not announced
  // twice or by a stream no longer in use.
  if (events == _events) return;
  disconnect(_startedConnection);
  disconnect(_completedConnection);
  _events = std::move(events);
  if (!_events) return;
  // Passed on as this model's own signals, so a listener need not know when the stream is
  // exchanged.
  _startedConnection = connect(_events.get(), &KhatamEventStream::cycleStarted, this, &SurahReaderModel::cycleStarted);
  _completedConnection =
      connect(_events.get(), &KhatamEventStream::cycleCompleted, this, &SurahReaderModel::cycleCompleted);
}

// --- Header texts ---------------------------------------------------------------------------------

QString SurahReaderModel::surahName() const {
  const SurahMeta* m = SurahIndex::find(_surah);
  return m ? m->titleFor(_language) : QString();
}
QString SurahReaderModel::arabicName() const {
  const SurahMeta* m = SurahIndex::find(_surah);
  return m ? m->arabicName : QString();
}
int SurahReaderModel::ayahCount() const {
  const SurahMeta* m = SurahIndex::find(_surah);
  return m ? m->ayahCount : 0;
}
QString SurahReaderModel::meaning() const {
  const SurahMeta* m = SurahIndex::find(_surah);
  return m ? m->translationFor(_language) : QString();
}
QString SurahReaderModel::revelationLabel() const {
  const SurahMeta* m = SurahIndex::find(_surah);
  return m ? m->revelationLabel(_language) : QString();
}
QString SurahReaderModel::previousName() const {
  const SurahMeta* m = SurahIndex::find(_surah - 1);
  // The first surah has none before it, and without a surah there is none either.
  return _surah > 1 && m ? m->name : QString();
}
QString SurahReaderModel::nextName() const {
  const SurahMeta* m = SurahIndex::find(_surah + 1);
  // Without the check surah 0 would offer surah 1 as the next. After the last surah the lookup
  // finds nothing and the name is empty.
  return _surah >= 1 && m ? m->name : QString();
}

QString SurahReaderModel::credit() { return QStringLiteral("Tanzil  ·  Uthmani  ·  ") + quranServiceDomain(); }

QString SurahReaderModel::bismillahArabic() { return QStringLiteral("بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ"); }

QString SurahReaderModel::bismillahTransliteration() { return QStringLiteral("Bismillāhir-Raḥmānir-Raḥīm"); }

QString SurahReaderModel::bismillahTranslation() const {
  // Unlike the rows, Arabic gets the English wording here.
  return _language.get() == u"id" ? QStringLiteral("Dengan nama Allah Yang Maha Pengasih, Maha Penyayang")
                                  : QStringLiteral("In the name of Allah, the Most Gracious, the Most Merciful");
}

// --- Actions ----------------------------------------------------------------------------------------

void SurahReaderModel::goToSurah(int n) {
  if (!SurahIndex::find(n) || _surah == 0) return;
  // Only a move forward counts the surah being left as read. It is recorded before the route
  // changes, while the position still holds that surah.
  if (n > _surah) _position->markRead();
  if (auto router = read(routerProvider)) router->replace(QStringLiteral("/surah/%1?khatam=1").arg(n));
}

QJSValue SurahReaderModel::toggleBookmark(int ayah) {
  // The state is taken before the toggle. _saved is not touched here: followFavorites updates it
  // when the favourite keys change, and the card follows from there.
  const bool wasSaved = _saved.count(ayah) > 0;
  return jsPromise(this, toggleAyahBookmark(*read(favoritesRepoProvider), this, _surah, ayah, wasSaved), lcReader(),
                   "bookmark failed", [](QJSEngine&, bool before) { return QJSValue(before); });
}

QString SurahReaderModel::copyText(int ayah) const {
  for (const Ayah& a : _text) {
    // Reads the loaded text, so before loading or for an unknown ayah the result is an empty
    // string.
    if (a.ayah == ayah) return formatCopyText(ayahSharePayload(a, _language));
  }
  return {};
}

QVariantMap SurahReaderModel::sharePayload(int ayah) const {
  for (const Ayah& a : _text) {
    if (a.ayah != ayah) continue;
    return ShareAyah::toVariant(ayahSharePayload(a, _language));
  }
  return {};
}

QVariantMap SurahReaderModel::cardStyle(bool paper, bool selected, bool recited, bool target, bool dark,
                                        const QColor& surface, const QColor& outline, const QColor& primary,
                                        const QColor& text) {
  // Uses only its arguments and no state of the model, so a binding works the style out again when
  // the theme's colours or one of the card's flags change.
  const surah_reader::CardStyle s =
      surah_reader::cardStyle(paper, selected, recited, target, {surface, outline, primary, text, dark});
  return {{"state", s.state},         {"background", s.background},
          {"border", s.border},       {"borderWidth", s.borderWidth},
          {"reference", s.reference}, {"ink", s.ink},
          {"action", s.action}};
}

bool SurahReaderModel::copyToClipboard(int ayah) const {
  for (const Ayah& a : _text) {
    if (a.ayah == ayah) return copyAyahToClipboard(a, _language);
  }
  // False also while the text is still loading, so the caller can tell that nothing was copied.
  return false;
}
