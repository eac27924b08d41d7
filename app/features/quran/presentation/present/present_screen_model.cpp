/*
 * Drives a full-screen presentation that shows one verse at a time. open() turns the route's
 * request into a starting verse; from then on keys, taps and the recitation move it through
 * goTo(), which uses the surah cache or loads the surah first, and show() then sets the verse and
 * its payload. A counter raised by each accepted move keeps a slow, outdated load from changing
 * the screen. Theme, size, blackout and the hiding of the controls are separate state, each
 * announced by its own signals.
 */
#include "app/features/quran/presentation/present/present_screen_model.h"

#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/diag.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/quran/presentation/present/reciting_ayah.h"
#include "app/l10n/localization_scope.h"
#include "app/platform/full_screen_route.h"
#include "app/shared_ui/arabic_text.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(lcPresent, "tavrel.present", QtInfoMsg)

const QString kPresentPath = QStringLiteral("/quran/present");

// Makes a function that starts a one-shot timer and returns the function that cancels it. The
// owner is both parent and connection context, so a timer still running goes with it and cannot
// call into a destroyed object.
PresentScreenModel::TimerStart systemTimers(QObject* owner) {
  return [owner](int ms, std::function<void()> fire) {
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, fire] {
      timer->deleteLater();
      fire();
    });
    timer->start(ms);
    // The timer deletes itself after firing, so the QPointer turns a late cancel into a no-op.
    return std::function<void()>([t = QPointer<QTimer>(timer)] {
      if (!t) return;
      t->stop();
      t->deleteLater();
    });
  };
}
}  // namespace

namespace present {

namespace {
// The array size is written out, so a new binding has to raise it; a size above the number of rows
// would add zeroed entries to the table. Left goes forward and Right back, as in a right-to-left
// book. Equal stands beside Plus because many keyboards put both on one key.
constexpr std::array<KeyBinding, 15> kKeys = {{
    {Qt::Key_PageDown, Action::next},
    {Qt::Key_Space, Action::next},
    {Qt::Key_Down, Action::next},
    {Qt::Key_Left, Action::next},
    {Qt::Key_PageUp, Action::previous},
    {Qt::Key_Up, Action::previous},
    {Qt::Key_Right, Action::previous},
    {Qt::Key_L, Action::nextTheme},
    {Qt::Key_T, Action::toggleTranslation},
    {Qt::Key_B, Action::blackout},
    {Qt::Key_Period, Action::blackout},
    {Qt::Key_Equal, Action::larger},
    {Qt::Key_Plus, Action::larger},
    {Qt::Key_Minus, Action::smaller},
    {Qt::Key_Escape, Action::leave},
}};
}  // namespace

std::span<const KeyBinding> keyTable() { return kKeys; }

Action actionForKey(int key) {
  for (const KeyBinding& b : keyTable()) {
    if (b.key == key) return b.action;
  }
  return Action::none;
}

}  // namespace present

using present::Action;

PresentScreenModel::PresentScreenModel(QObject* parent)
    : ViewModel(parent), _loader(&QuranText::ayahsForSurah), _timers(systemTimers(this)) {
  setUp();
}

PresentScreenModel::PresentScreenModel(StateContainer* container, Loader loader, TimerStart timers, QObject* parent)
    : ViewModel(container, parent), _loader(std::move(loader)), _timers(std::move(timers)) {
  setUp();
}

// The pending callback captures this, and a timer function passed in from outside need not be tied
// to the model's life, so the timer is cancelled here.
PresentScreenModel::~PresentScreenModel() {
  if (_cancelHide) _cancelHide();
}

void PresentScreenModel::setUp() {
  // The reading language depends on both the settings' locale and the language of the
  // LocalizationScope, so a change of either one runs followSettings().
  onChange([this] { followSettings(); }, settingsStateProvider);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] { followSettings(); });
  onChange([this] { followRecitation(); }, recitingAyahProvider);
  _router = read(routerProvider);
  _fullScreen = new FullScreenRoute(&container(), kPresentPath, &lcPresent, this);
  connect(_fullScreen, &FullScreenRoute::changed, this, &PresentScreenModel::fullScreenChanged);
}

// --- Route parameters and opening ---------------------------------------------------------------

void PresentScreenModel::setSurah(int surah) {
  if (surah == _requestedSurah) return;
  // Only recorded here: open() reads the request once, so a change after opening does not move the
  // presentation.
  _requestedSurah = surah;
  emit requestChanged();
}

void PresentScreenModel::setAyahVariant(const QVariant& ayah) {
  if (ayah == _requestedAyah) return;
  _requestedAyah = ayah;
  emit requestChanged();
}

void PresentScreenModel::open() {
  if (_opened) return;
  _opened = true;
  reveal();
  bool ok = false;
  // A number and a numeric text both convert. A NaN or a value too large for int must be caught
  // before the cast, whose result would be undefined: 7.9 becomes 7, "abc" becomes 1, and 1e12
  // becomes the largest int, which show() later cuts down to the last ayah.
  const double wanted = _requestedAyah.toDouble(&ok);
  // Below 1 shows the first ayah; beyond the int range the last (once the surah is there).
  const int ayah = !ok || std::isnan(wanted)                           ? 1
                   : wanted >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : std::max(1, int(wanted));
  // A request outside the book goes to its nearest end: 0 opens surah 1 and 200 opens surah 114.
  _surah = std::clamp(_requestedSurah, 1, 114);
  _ayah = ayah;
  // Announced before goTo(), because a surah that still has to load reaches show() only later.
  emit shownChanged();
  goTo(_surah, _ayah);
  _fullScreen->start();
  const PresentTheme stored = present::storedTheme(read(sharedPrefsProvider).get());
  if (stored != _theme) {
    _theme = stored;
    _colors = present::colorsOf(stored);
    emit themeChanged();
    emit groundChanged();
  }
}

// --- Settings, recitation, route ---------------------------------------------------------------

void PresentScreenModel::followSettings() {
  const SettingsStatePtr& settings = read(settingsStateProvider);
  // Used while there are no settings. It is a named object so that s can refer to it for the rest
  // of the function.
  const SettingsState defaults;
  const SettingsState& s = settings ? *settings : defaults;
  const QString family = arabicFamilyFor(s.arabicFont);
  if (family != _fontFamily) {
    _fontFamily = family;
    emit fontFamilyChanged();
  }
  const QString language = readingLanguage(s.locale, LocalizationScope::instance()->language());
  if (language != _language) {
    _language = language;
    // The payload holds texts in the old language and has to be rebuilt before the signals, or
    // their listeners would read the old translation again.
    refreshPayload();
    emit languageChanged();
    emit shownChanged();
  }
}

void PresentScreenModel::followRecitation() {
  const auto pair = read(recitingAyahProvider);
  // Compared with the last recited verse, not with the one shown, so someone who has moved on is
  // left alone while the recitation stays on its verse. A pause stores none, so resuming counts as
  // a change: after moving from 2:5 to 2:8, a pause and resume at 2:5 brings 2:5 back.
  if (pair == _reciting) return;
  _reciting = pair;
  // A pause (none) moves nothing; a verse already shown is not loaded again.
  if (!_opened || !pair || *pair == std::pair(_surah, _ayah)) return;
  goTo(pair->first, pair->second);
}

// --- Navigation --------------------------------------------------------------------------------

const QList<Ayah>* PresentScreenModel::shownList() const {
  const auto it = _cache.find(_surah);
  return it == _cache.end() ? nullptr : &it->second;
}

const Ayah* PresentScreenModel::shownEntry() const {
  const QList<Ayah>* list = shownList();
  if (!list || list->isEmpty()) return nullptr;
  // Clamped because _ayah can hold a number not yet checked against the list, as open() sets it
  // before the surah is loaded.
  return &(*list)[std::clamp<qsizetype>(_ayah - 1, 0, list->size() - 1)];
}

int PresentScreenModel::ayahCount() const {
  const QList<Ayah>* list = shownList();
  return list ? int(list->size()) : 0;
}

QString PresentScreenModel::progress() const {
  return hasAyah() ? QStringLiteral("%1 / %2").arg(_ayah).arg(ayahCount()) : QString();
}

// Finds the verse one step away without starting a load. Past either end of the surah it looks for
// the adjoining one in the cache and gives null if that is not there. From 1:7, index 6 + 1 lies
// outside the 7 verses, so the answer is index 0 of surah 2; going back from 2:1, index -1 leads
// to index 6 of surah 1.
const Ayah* PresentScreenModel::neighbour(int direction) const {
  const QList<Ayah>* list = shownList();
  if (!list || list->isEmpty()) return nullptr;
  int surah = _surah;
  int index = std::clamp<int>(_ayah - 1, 0, int(list->size()) - 1) + direction;
  const QList<Ayah>* in = list;
  if (index < 0 || index >= list->size()) {
    surah += direction;
    const auto it = _cache.find(surah);
    if (it == _cache.end() || it->second.isEmpty()) return nullptr;
    in = &it->second;
    index = direction > 0 ? 0 : int(in->size()) - 1;
  }
  return &(*in)[index];
}

// Holds an Arabic text and a translation for each neighbour found, the next verse before the
// previous one. A single pair may therefore belong to either side.
QStringList PresentScreenModel::neighbours() const {
  QStringList out;
  for (const int direction : {1, -1}) {
    if (const Ayah* a = neighbour(direction)) {
      const SharePayload p = ayahSharePayload(*a, _language);
      out << p.arabic << p.translation;
    }
  }
  return out;
}

QString PresentScreenModel::copyText() const { return hasAyah() ? formatCopyText(_payload) : QString(); }

void PresentScreenModel::refreshPayload() {
  const Ayah* entry = shownEntry();
  _payload = entry ? ayahSharePayload(*entry, _language) : SharePayload{};
}

// An ayah of 0 or less asks for the last one of the surah. A surah that is not in the index is
// ignored before the counter moves, so a load already under way stays valid.
void PresentScreenModel::goTo(int surah, int ayah) {
  if (!SurahIndex::find(surah)) return;
  // Raised for cached surahs too. If a load starts as move 4 and a cached surah is then shown as
  // move 5, the answer to 4 still enters the cache but leaves the screen alone.
  const quint64 navigation = ++_navigation;
  _failed = false;
  if (_cache.count(surah)) {
    _loading = false;
    return show(surah, ayah);
  }
  _loading = true;
  auto* watcher = new QFutureWatcher<QList<Ayah>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, navigation, surah, ayah] {
    watcher->deleteLater();
    QList<Ayah> list;
    try {
      QFuture<QList<Ayah>> done = watcher->future();
      done.waitForFinished();  // finished already: only rethrows a stored failure
      // Asking a cancelled or empty future for its result is not allowed; the list then stays
      // empty and is handled as a failure.
      if (!done.isCanceled() && done.resultCount() > 0) list = done.result();
    } catch (const std::exception& e) {
      diag(lcPresent(), "loading the surah failed", QString::fromUtf8(e.what()));
    }
    // A failed (or empty) answer is not kept, so the next move asks again.
    if (!list.isEmpty()) _cache[surah] = list;
    if (navigation != _navigation) return;  // a later move wins
    _loading = false;
    if (list.isEmpty()) {
      // The position moves to the surah that failed, so that next() and previous() can ask for it
      // again. The ayah is kept as requested: a 0 from previous() stays 0, and the retry still
      // ends on the last ayah.
      _failed = true;
      _surah = surah;
      _ayah = ayah;
      refreshPayload();
      emit shownChanged();
      return;
    }
    show(surah, ayah);
  });
  // Set after the connection is made, so that a future which has already finished is not missed.
  watcher->setFuture(_loader(surah));
}

// Needs the surah in the cache, since at() throws otherwise. goTo() stores no empty list, so count
// is at least 1 and the clamp has a valid range. In a surah of 7 ayahs, 0 and 9 both give 7, while
// 3 stays 3.
void PresentScreenModel::show(int surah, int ayah) {
  const int count = int(_cache.at(surah).size());
  _surah = surah;
  _ayah = ayah <= 0 ? count : std::clamp(ayah, 1, count);
  refreshPayload();
  emit shownChanged();
}

// Moves only from a loaded surah: an unloaded one has no count to move within. After a failed
// load the move asks for the shown surah again.
void PresentScreenModel::next() {
  const QList<Ayah>* list = shownList();
  if (!list) {
    if (_failed) goTo(_surah, _ayah);
    return;
  }
  if (_ayah < list->size()) {
    goTo(_surah, _ayah + 1);
  } else if (_surah <= 113) {
    // Surah 114 has no successor, so at its last ayah next() does nothing.
    goTo(_surah + 1, 1);
  }
}

void PresentScreenModel::previous() {
  if (!shownList()) {
    if (_failed) goTo(_surah, _ayah);
    return;
  }
  if (_ayah > 1) {
    goTo(_surah, _ayah - 1);
  } else if (_surah >= 2) {
    // The length of the surah before may be unknown until it has loaded, so 0 leaves it to show()
    // to pick the last ayah.
    goTo(_surah - 1, 0);
  }
}

// --- Input -------------------------------------------------------------------------------------

bool PresentScreenModel::handleKey(int key) {
  // During a blackout a key does nothing but bring the picture back, Escape included, and counts
  // as handled even when it is not bound. This is also how the blackout key switches off again,
  // since run() can only switch it on.
  if (_blackout) {
    setBlackout(false);
    return true;
  }
  const Action action = present::actionForKey(key);
  if (action == Action::none) return false;
  run(action);
  return true;
}

void PresentScreenModel::run(Action action) {
  switch (action) {
    case Action::next: return next();
    case Action::previous: return previous();
    case Action::nextTheme: return nextTheme();
    case Action::toggleTranslation: return toggleTranslation();
    case Action::blackout: return setBlackout(true);
    case Action::larger: return resize(0.1);
    case Action::smaller: return resize(-0.1);
    case Action::leave: return leave();
    case Action::none: return;
  }
}

void PresentScreenModel::tap(double x, double width) {
  reveal();
  // The left half moves forward, in line with the arrow keys. The exact middle belongs to the
  // right half: x = 400 in a width of 800 goes back.
  if (x >= width / 2) {
    previous();
  } else {
    next();
  }
}

void PresentScreenModel::reveal() {
  if (!_controlsVisible) {
    _controlsVisible = true;
    emit controlsVisibleChanged();
  }
  // The earlier timer has to go first, or it would hide the controls before the newly started time
  // is over.
  if (_cancelHide) _cancelHide();
  _cancelHide = _timers(present::kHideControlsMs, [this] {
    // This timer has fired, so its cancel function is dropped before anything else can call it.
    _cancelHide = nullptr;
    if (!_controlsVisible) return;
    _controlsVisible = false;
    emit controlsVisibleChanged();
  });
}

void PresentScreenModel::nextTheme() {
  _theme = present::nextTheme(_theme);
  _colors = present::colorsOf(_theme);
  emit themeChanged();
  emit groundChanged();
  // The new theme is already on screen by now; if storing fails, it still applies here and the
  // failure is only logged.
  if (!present::storeTheme(read(sharedPrefsProvider).get(), _theme)) {
    diag(lcPresent(), "storing the theme failed", present::themeName(_theme));
  }
}

void PresentScreenModel::toggleTranslation() {
  _showTranslation = !_showTranslation;
  emit showTranslationChanged();
}

void PresentScreenModel::resize(double delta) {
  // Kept to tenths, so ten steps up and ten down come back to the same size.
  const double next = std::clamp(std::round((_scale + delta) * 10) / 10, present::kMinScale, present::kMaxScale);
  // At either bound the clamp gives back the current size, and no change is announced.
  if (next == _scale) return;
  _scale = next;
  emit scaleChanged();
}

void PresentScreenModel::setBlackout(bool on) {
  if (on == _blackout) return;
  _blackout = on;
  emit blackoutChanged();
  // The ground depends on the blackout as well as on the theme, so both changes announce it.
  emit groundChanged();
}

void PresentScreenModel::leave() {
  auto router = read(routerProvider);
  if (!router) return;
  // When the presentation was entered directly there may be no screen beneath to return to, so it
  // goes to the Quran screen instead.
  if (router->canPop()) {
    router->back();
  } else {
    router->go(QStringLiteral("/quran"));
  }
}
