#include "app/features/quran/presentation/surah_reader_model.h"

#include "app/core/theme/theme.h"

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
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/share_ayah.h"
#include "app/shared_ui/share_picker.h"

#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcReader, "tavrel.reader", QtInfoMsg)

namespace surah_reader {

namespace {
constexpr double kMinStep = 300;
constexpr double kEndSlack = 40;
constexpr auto kThrottle = std::chrono::milliseconds(400);
}  // namespace

std::optional<double> builtAyahHeight(const std::vector<AyahBox>& built) {
  if (built.size() < 2) return std::nullopt;
  double top = built.front().top;
  double bottom = built.front().top + built.front().height;
  for (const AyahBox& b : built) {
    top = std::min(top, b.top);
    bottom = std::max(bottom, b.top + b.height);
  }
  return (bottom - top) / double(built.size());
}

std::optional<int> visibleAyahAt(const std::vector<AyahBox>& built, double readingLine) {
  std::optional<AyahBox> best;
  for (const AyahBox& b : built) {
    if (b.top > readingLine) continue;
    if (!best || b.top > best->top) best = b;
  }
  return best ? std::optional<int>(best->ayah) : std::nullopt;
}

bool reachedEnd(double offset, double maxExtent) { return maxExtent <= 0 || offset >= maxExtent - kEndSlack; }

double revealOffset(const Geometry& g, double itemTop, double fraction) {
  return std::clamp(g.offset + itemTop - fraction * g.viewport, 0.0, std::max(0.0, g.maxExtent));
}

SeekAction seekAttempt(Seek& seek, int target, const Geometry& g) {
  if (++seek.attempts > Seek::kMaxAttempts) return {SeekAction::giveUp};
  for (const AyahBox& b : g.built) {
    if (b.ayah == target) return {SeekAction::reveal, revealOffset(g, b.top, 0.05)};
  }
  if (!g.attached) return {SeekAction::wait};

  std::optional<int> lowest;
  int highest = 0;
  for (const AyahBox& b : g.built) {
    lowest = lowest ? std::min(*lowest, b.ayah) : b.ayah;
    highest = std::max(highest, b.ayah);
  }
  const bool upward = lowest && target < *lowest;
  if (upward != seek.upward) {
    seek.upward = upward;
    seek.step = std::clamp(seek.step / 2, kMinStep, Seek::kStartStep);
  }
  double distance = seek.step;
  if (!upward) {
    const auto estimate = builtAyahHeight(g.built);
    if (estimate && highest > 0 && highest < target) {
      distance = std::max(distance, double(target - highest) * *estimate * 0.9);
    }
  } else {
    distance = -distance;
  }
  const double next = std::clamp(g.offset + distance, 0.0, std::max(0.0, g.maxExtent));
  if (std::abs(next - g.offset) >= 0.5) {
    seek.stalls = 0;
    return {SeekAction::jump, next};
  }
  if (++seek.stalls > Seek::kMaxStalls) return {SeekAction::giveUp};
  return {SeekAction::jump, g.offset};
}

bool recordVisible(Persist& persist, int visible, const QDateTime& now) {
  if (visible == persist.tracked) return false;
  if (persist.lastSave.msecsTo(now) < kThrottle.count()) return false;
  persist.tracked = visible;
  persist.lastSave = now;
  return true;
}

std::optional<int> recitingAyah(bool reciteAlong, int surah, const QuranPlayback& playback) {
  if (!reciteAlong || playback.surah != surah || !playback.playing) return std::nullopt;
  return playback.ayah;
}

bool followRecitation(Follow& follow, std::optional<int> reciting, const QDateTime& now) {
  if (!reciting || reciting == follow.followed) return false;
  follow.followed = reciting;
  return !follow.hold || now > *follow.hold;
}

QColor overlay(const QColor& under, const QColor& over, double opacity) {
  auto mix = [opacity](double a, double b) { return a + (b - a) * opacity; };
  return QColor::fromRgbF(float(mix(under.redF(), over.redF())), float(mix(under.greenF(), over.greenF())),
                          float(mix(under.blueF(), over.blueF())), under.alphaF());
}

CardStyle cardStyle(bool paper, bool selected, bool recited, bool target, const CardPalette& palette) {
  const QColor cream = Theme::paperCream();
  const QColor gold = Theme::gold();
  const QColor darkGold = Theme::paperDarkGold();
  const QColor mutedGold = Theme::paperMutedGold();
  const QColor ink = Theme::paperInk();
  auto withAlpha = [](const QColor& c, double a) { return AppTheme::withAlpha(c, float(a)); };
  const bool lightCard = paper || !palette.dark;
  const QColor base = paper ? cream : palette.surface;
  const QColor baseBorder = paper ? withAlpha(gold, 0.35) : palette.outline;
  CardStyle style{QStringLiteral("base"), base, baseBorder, 1};
  if (selected) {
    style = {QStringLiteral("selected"), overlay(base, palette.primary, 0.12), palette.primary, 1.5};
  } else if (recited) {
    style = {QStringLiteral("recited"), overlay(base, gold, paper ? 0.10 : 0.08), withAlpha(gold, 0.9), 1.5};
  } else if (target) {
    style = {QStringLiteral("target"), base, withAlpha(gold, 0.8), 1.5};
  }
  style.reference = lightCard ? darkGold : gold;
  style.ink = paper ? ink : palette.text;
  // The muted gold reads at under 3:1 on a light card; the dark gold stands in for it there.
  style.action = lightCard ? darkGold : mutedGold;
  return style;
}

}  // namespace surah_reader

using namespace surah_reader;

namespace {
constexpr double kReadingLine = 80;  // below the 56-pixel toolbar, which sits above the list
constexpr double kFollowFraction = 0.18;
constexpr auto kHold = std::chrono::seconds(10);
}  // namespace

SurahReaderModel::SurahReaderModel(QObject* parent) : ViewModel(parent) { setUp(); }

SurahReaderModel::SurahReaderModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  setUp();
}

SurahReaderModel::~SurahReaderModel() { disconnect(_frameConnection); }

void SurahReaderModel::setUp() {
  StateContainer* c = &container();
  _writes.saveLastRead = [c](int surah, int ayah) {
    c->read(lastReadRepoProvider)->save(surah, ayah).onFailed([](const std::exception& e) {
      diag(lcReader(), "saving the position failed", QString::fromUtf8(e.what()));
    });
  };
  _writes.markSurahRead = [c](int surah) {
    c->read(khatamRepoProvider)->markSurahRead(surah).onFailed([](const std::exception& e) {
      diag(lcReader(), "recording a reading failed", QString::fromUtf8(e.what()));
    });
  };
  onChange([this] { followSettings(); }, settingsStateProvider);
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
    const QString prefix = QString::number(_surah) + u':';
    for (const auto& [kind, ref] : *keys) {
      if (kind == u"quran-ayah" && ref.startsWith(prefix)) saved.insert(ref.mid(prefix.size()).toInt());
    }
  }
  if (saved == _saved) return;
  _saved = std::move(saved);
  rebuildRows();
}

QDateTime SurahReaderModel::now() const { return readClock(read(clockProvider)); }

// --- Inputs ----------------------------------------------------------------------------------------

void SurahReaderModel::setSurah(int surah) {
  if (!SurahIndex::find(surah)) surah = 0;
  if (surah == _surah) return;
  const bool first = _surah == 0;
  _surah = surah;
  if (!first) reset();
  _target = clampAyah(_requestedAyah.isValid() ? _requestedAyah.toInt() : 0);
  if (first) _studyAyah.set(_target > 0 ? _target : 1);
  emit surahChanged();
  emit targetChanged();
  emit languageChanged();
  _saved.clear();
  followFavorites();
  load();
}

int SurahReaderModel::clampAyah(int ayah) const {
  const SurahMeta* meta = SurahIndex::find(_surah);
  if (ayah < 1) return 0;
  return meta ? std::min(ayah, meta->ayahCount) : 0;
}

void SurahReaderModel::setAyahVariant(const QVariant& ayah) {
  _requestedAyah = ayah.isValid() && !ayah.isNull() ? ayah : QVariant();
  bool ok = false;
  const qint64 n = _requestedAyah.toLongLong(&ok);
  const int wanted = ok ? int(std::clamp<qint64>(n, -1, 100000)) : 0;
  const int target = clampAyah(wanted);
  if (target == _target) return;
  _target = target;
  if (!_firstFrameDone) _studyAyah.set(_target > 0 ? _target : 1);
  emit targetChanged();
}

void SurahReaderModel::setKhatam(bool on) {
  if (on == _khatam) return;
  _khatam = on;
  emit khatamChanged();
}

// A new surah starts over; the study ayah keeps its value.
void SurahReaderModel::reset() {
  _items.clear();
  _initialScrollDone.set(false);
  _seek = {};
  _seekRunning = false;
  _seekAfterFrame = false;
  _firstFrameDone = false;
  _persistScheduled = false;
  _followScroll = false;
  _persist = {};
  emit trackedAyahChanged();
  _follow = {};
  _reachedEnd.set(false);
  _loaded.set(false);
  if (_list) _list->setProperty("contentY", _list->property("originY"));
}

void SurahReaderModel::load() {
  const quint64 generation = ++_loadGeneration;
  _text.clear();
  _markup.clear();
  rebuildRows();
  if (_surah == 0) return;
  followTajweed();
  auto* watcher = new QFutureWatcher<QList<Ayah>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    if (generation != _loadGeneration) return;
    QFuture<QList<Ayah>> done = watcher->future();
    try {
      done.waitForFinished();
      if (done.resultCount() == 0) return;
      _text = done.result();
    } catch (const std::exception& e) {
      diag(lcReader(), "loading the text failed", QString::fromUtf8(e.what()));
      return;
    }
    rebuildRows();
    _loaded.set(!_text.isEmpty());
    requestFrame();
  });
  watcher->setFuture(QuranText::ayahsForSurah(_surah));
}

void SurahReaderModel::rebuildRows() {
  std::vector<Row> rows;
  rows.reserve(std::size_t(_text.size()));
  const QString& lang = _language.get();
  for (const Ayah& a : _text) {
    Row r;
    r.ayah = a.ayah;
    r.arabic = a.arabic;
    r.transliteration = a.transliterationFor(lang);
    r.translation = lang == u"id" ? a.translationId : lang == u"ar" ? QString() : a.translationEn;
    if (auto it = _markup.find(a.ayah); it != _markup.end()) r.markup = it->second;
    if (auto juz = JuzIndex::startsHere(a.surah, a.ayah)) {
      r.juz = juz->number;
      r.juzName = juz->name;
    }
    r.saved = _saved.count(a.ayah) > 0;
    rows.push_back(std::move(r));
  }
  _ayahs.set(std::move(rows));
}

void SurahReaderModel::followSettings() {
  _settings = read(settingsStateProvider);
  const SettingsState defaults;
  const SettingsState& s = _settings ? *_settings : defaults;
  _reciteAlong = s.quranReciteAlongEnabled;
  _paper.set(s.quranPaperMode);
  const bool languageMoved = _language.set(readingLanguage(s.locale, LocalizationScope::instance()->language()));
  if (_tajweed.set(s.quranTajweedEnabled)) followTajweed();
  if (languageMoved) rebuildRows();
  followPlayback();
}

// The surah's tajweed markup is watched only while tajweed is on; letting go of the cell releases it.
void SurahReaderModel::followTajweed() {
  disconnect(_tajweedConnection);
  _tajweedConnection = {};
  if (!_markup.empty()) {
    _markup.clear();
    rebuildRows();
  }
  if (!_tajweed || _surah == 0) return;
  const int surah = _surah;
  auto apply = [this, surah] {
    if (surah != _surah) return;
    QFuture<QList<TajweedVerse>> future = read(tajweedSurahProvider(surah));
    auto* watcher = new QFutureWatcher<QList<TajweedVerse>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, surah] {
      watcher->deleteLater();
      if (surah != _surah || !_tajweed) return;
      QFuture<QList<TajweedVerse>> done = watcher->future();
      std::map<int, QString> markup;
      try {
        done.waitForFinished();
        if (done.resultCount() == 0) return;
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
  apply();
}

// The controller publishes every change (positions too) through playbackChanged.
void SurahReaderModel::attachPlayback() {
  auto controller = read(quranAudioControllerProvider);
  if (controller == _controller) return followPlayback();
  disconnect(_playbackConnection);
  _controller = std::move(controller);
  if (_controller) {
    _playbackConnection =
        connect(_controller.get(), &QuranAudioController::playbackChanged, this, [this] { followPlayback(); });
  }
  followPlayback();
}

void SurahReaderModel::followPlayback() {
  if (!_controller) return;
  const QuranPlayback& p = _controller->playback();
  _playbackSurah.set(p.surah.value_or(0));
  _playbackAyah.set(p.ayah.value_or(0));
  _playing.set(p.playing);
  _loopTotal.set(p.loopTotal);
  if (_reciting.set(surah_reader::recitingAyah(_reciteAlong, _surah, p))) {
    if (followRecitation(_follow, _reciting.get(), now())) {
      _followScroll = true;
      requestFrame();
    }
  }
}

void SurahReaderModel::listenToEvents() {
  auto events = read(khatamEventsProvider);
  if (events == _events) return;
  disconnect(_startedConnection);
  disconnect(_completedConnection);
  _events = std::move(events);
  if (!_events) return;
  _startedConnection = connect(_events.get(), &KhatamEventStream::cycleStarted, this, &SurahReaderModel::cycleStarted);
  _completedConnection =
      connect(_events.get(), &KhatamEventStream::cycleCompleted, this, &SurahReaderModel::cycleCompleted);
}

// --- Header texts ---------------------------------------------------------------------------------

QString SurahReaderModel::surahName() const {
  const SurahMeta* m = SurahIndex::find(_surah);
  return m ? m->name : QString();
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
  return _surah > 1 && m ? m->name : QString();
}
QString SurahReaderModel::nextName() const {
  const SurahMeta* m = SurahIndex::find(_surah + 1);
  return _surah >= 1 && m ? m->name : QString();
}

QString SurahReaderModel::credit() { return QStringLiteral("Tanzil  ·  Uthmani  ·  ") + quranServiceDomain(); }

QString SurahReaderModel::bismillahArabic() { return QStringLiteral("بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ"); }

QString SurahReaderModel::bismillahTransliteration() { return QStringLiteral("Bismillāhir-Raḥmānir-Raḥīm"); }

QString SurahReaderModel::bismillahTranslation() const {
  return _language.get() == u"id" ? QStringLiteral("Dengan nama Allah Yang Maha Pengasih, Maha Penyayang")
                                  : QStringLiteral("In the name of Allah, the Most Gracious, the Most Merciful");
}

// --- Items and frames -------------------------------------------------------------------------------

void SurahReaderModel::attach(QQuickItem* list) {
  _list = list;
  requestFrame();
}

void SurahReaderModel::registerItem(int ayah, QQuickItem* item) {
  _items[ayah] = item;
  requestFrame();
}

void SurahReaderModel::unregisterItem(int ayah, QQuickItem* item) {
  auto it = _items.find(ayah);
  if (it != _items.end() && (it->second == item || !it->second)) _items.erase(it);
}

// Asks for a frame; the work runs after it has been drawn.
void SurahReaderModel::requestFrame() {
  QQuickWindow* window = _list ? _list->window() : nullptr;
  if (!window) return;
  if (!_frameConnection) {
    _frameConnection =
        connect(window, &QQuickWindow::frameSwapped, this, &SurahReaderModel::afterFrame, Qt::QueuedConnection);
  }
  window->update();
}

Geometry SurahReaderModel::geometry() const {
  Geometry g;
  if (!_list || !_list->isVisible() || _list->height() <= 0) return g;
  g.attached = true;
  const double originY = _list->property("originY").toDouble();
  g.offset = _list->property("contentY").toDouble() - originY;
  g.viewport = _list->height();
  g.maxExtent = std::max(0.0, _list->property("contentHeight").toDouble() - g.viewport);
  for (const auto& [ayah, item] : _items) {
    if (!item || !item->isVisible() || item->height() <= 0 || !item->window()) continue;
    const QPointF top = item->mapToItem(_list, QPointF(0, 0));
    g.built.push_back({ayah, top.y(), item->height()});
  }
  return g;
}

void SurahReaderModel::afterFrame() {
  if (!_loaded) return;
  if (!_firstFrameDone) {
    _firstFrameDone = true;
    _persist.tracked = _target > 0 ? _target : 1;
    emit trackedAyahChanged();
    if (_khatam) writeLastRead(_persist.tracked);
    if (_target <= 1) {
      _initialScrollDone.set(true);
    } else {
      _seekRunning = true;
      _seekAfterFrame = true;
    }
    persistVisible();
  }
  if (_seekAfterFrame) {
    _seekAfterFrame = false;
    runSeek();
  }
  const Geometry g = geometry();
  // Only a laid-out list tells whether the surah fits (before that it has no height to scroll).
  if (_khatam && !_reachedEnd && g.attached && !g.built.empty() && surah_reader::reachedEnd(g.offset, g.maxExtent)) {
    setReachedEnd();
  }
  if (_persistScheduled) {
    _persistScheduled = false;
    persistVisible();
  }
  if (_followScroll) {
    _followScroll = false;
    const int ayah = recitingAyah();
    for (const AyahBox& b : g.built) {
      if (b.ayah != ayah) continue;
      _revealAyah = ayah;
      _revealFraction = kFollowFraction;
      emit animateTo(revealOffset(g, b.top, kFollowFraction));
    }
  }
}

void SurahReaderModel::runSeek() {
  if (!_seekRunning) return;
  const Geometry g = geometry();
  const SeekAction action = seekAttempt(_seek, _target, g);
  qCDebug(lcReader) << "seek" << _seek.attempts << "kind" << action.kind << "to" << action.offset << "at" << g.offset
                    << "max" << g.maxExtent << "built" << (g.built.empty() ? 0 : g.built.front().ayah)
                    << (g.built.empty() ? 0 : g.built.back().ayah) << "step" << _seek.step;
  switch (action.kind) {
    case SeekAction::reveal:
      _seekRunning = false;
      _revealAyah = _target;
      _revealFraction = 0.05;
      emit animateTo(action.offset);
      _initialScrollDone.set(true);
      if (_khatam) writeLastRead(_target);
      _persist.tracked = _target;
      emit trackedAyahChanged();
      return;
    case SeekAction::wait: QTimer::singleShot(32, this, [this] { runSeek(); }); return;
    case SeekAction::jump:
      if (_list) _list->setProperty("contentY", _list->property("originY").toDouble() + action.offset);
      _seekAfterFrame = true;
      requestFrame();
      return;
    case SeekAction::giveUp:
      _seekRunning = false;
      _initialScrollDone.set(true);
      return;
  }
}

void SurahReaderModel::scrolled() {
  if (_khatam && !_reachedEnd) {
    const Geometry g = geometry();
    if (g.attached && g.maxExtent > 0 && g.offset >= g.maxExtent - 40) setReachedEnd();
  }
  if (_persistScheduled) return;
  _persistScheduled = true;
  requestFrame();
}

void SurahReaderModel::animationFinished() {
  const int ayah = std::exchange(_revealAyah, 0);
  const Geometry g = geometry();
  for (const AyahBox& b : g.built) {
    if (b.ayah != ayah) continue;
    const double wanted = revealOffset(g, b.top, _revealFraction);
    if (std::abs(wanted - g.offset) >= 1 && _list) {
      _list->setProperty("contentY", _list->property("originY").toDouble() + wanted);
    }
  }
}

void SurahReaderModel::userScrolled() { _follow.hold = now().addMSecs(std::chrono::milliseconds(kHold).count()); }

void SurahReaderModel::persistVisible() {
  if (!_initialScrollDone) return;
  const Geometry g = geometry();
  if (!g.attached) return;
  const auto visible = visibleAyahAt(g.built, kReadingLine);
  if (!visible) return;
  _studyAyah.set(*visible);
  if (!recordVisible(_persist, *visible, now())) return;
  emit trackedAyahChanged();
  if (!_khatam) return;
  writeLastRead(*visible);
  if (*visible >= ayahCount()) {
    markRead();
    setReachedEnd();
  }
}

void SurahReaderModel::setReachedEnd() { _reachedEnd.set(true); }

void SurahReaderModel::writeLastRead(int ayah) {
  if (_surah == 0 || ayah < 1 || ayah > ayahCount()) return;
  if (_writes.saveLastRead) _writes.saveLastRead(_surah, ayah);
}

void SurahReaderModel::markRead() {
  if (_surah != 0 && _writes.markSurahRead) _writes.markSurahRead(_surah);
}

// --- Actions ----------------------------------------------------------------------------------------

void SurahReaderModel::tapAyah(int ayah) {
  if (ayah < 1 || ayah > ayahCount()) return;
  _studyAyah.set(ayah);
  if (_persist.tracked != ayah) {
    _persist.tracked = ayah;
    emit trackedAyahChanged();
  }
  if (_khatam) writeLastRead(ayah);
}

void SurahReaderModel::setStudyAyah(int ayah) {
  if (ayah >= 1 && ayah <= ayahCount()) _studyAyah.set(ayah);
}

void SurahReaderModel::goToSurah(int n) {
  if (!SurahIndex::find(n) || _surah == 0) return;
  if (n > _surah) markRead();
  if (auto router = read(routerProvider)) router->replace(QStringLiteral("/surah/%1?khatam=1").arg(n));
}

void SurahReaderModel::recitationButton() {
  const auto& controller = read(quranAudioControllerProvider);
  if (!controller || _surah == 0) return;
  const QuranPlayback& p = controller->playback();
  const bool current = p.surah == _surah && !p.ayah;
  if (current && p.playing) {
    controller->pause();
  } else if (current) {
    controller->resume();
  } else {
    controller->playSurah(_surah);
  }
}

void SurahReaderModel::playFromAyah(int ayah) {
  const auto& controller = read(quranAudioControllerProvider);
  if (!controller || _surah == 0 || ayah < 1 || ayah > ayahCount()) return;
  const QuranPlayback& p = controller->playback();
  if (p.surah == _surah && p.ayah == ayah && p.playing) {
    controller->pause();
  } else {
    controller->playAyah(_surah, ayah);
  }
}

QJSValue SurahReaderModel::toggleBookmark(int ayah) {
  const QString ref = QStringLiteral("%1:%2").arg(_surah).arg(ayah);
  const bool wasSaved = _saved.count(ayah) > 0;
  const QString note = surahName() + u' ' + ref;
  QFuture<bool> done =
      read(favoritesRepoProvider)->toggle(QStringLiteral("quran-ayah"), ref, note).then(this, [wasSaved] {
        return wasSaved;
      });
  return jsPromise(this, std::move(done), lcReader(), "bookmark failed",
                   [](QJSEngine&, bool before) { return QJSValue(before); });
}

QString SurahReaderModel::copyText(int ayah) const {
  for (const Ayah& a : _text) {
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
  const CardStyle s =
      surah_reader::cardStyle(paper, selected, recited, target, {surface, outline, primary, text, dark});
  return {{"state", s.state},         {"background", s.background},
          {"border", s.border},       {"borderWidth", s.borderWidth},
          {"reference", s.reference}, {"ink", s.ink},
          {"action", s.action}};
}

bool SurahReaderModel::copyToClipboard(int ayah) const {
  const QString text = copyText(ayah);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (text.isEmpty() || !clipboard) return false;
  clipboard->setText(text);
  return true;
}
