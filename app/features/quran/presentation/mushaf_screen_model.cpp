/*
 * Chooses the page a mushaf book opens at, remembers where it comes to rest and turns it after the
 * recited ayah. Route, window size and posture only feed stored values; resolvePage() fixes the
 * page once, and after that remember() alone changes it. Turns go out through the flip controller,
 * so turnTo() leaves the page here as it is until remember() is called. Titles, the reader route
 * and the recitation flags are computed on each read, so whatever changes their inputs has to emit
 * the matching signal.
 */
#include "app/features/quran/presentation/mushaf_screen_model.h"

#include "app/core/storage/stored_value.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/data/mushaf_pages.h"
#include "app/features/quran/presentation/present/reciting_ayah.h"
#include "app/l10n/localization_scope.h"

#include <algorithm>

// A 1000 by 800 window gets a spread; 800 by 600 is too narrow and 1000 by 1200 is portrait, so
// both get single pages.
MushafLayout mushafLayoutFor(qreal width, qreal height) { return {0.0, width >= 900 && width > height}; }

std::optional<int> parsePageEntry(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 3) return std::nullopt;
  bool ok = false;
  const int n = t.toInt(&ok);
  // toInt() accepts a leading plus, so "+12" is turned away by its first character; "-5" fails the
  // lower bound, while " 012 " gives 12.
  if (!ok || n < 1 || n > kMushafPageCount || t.front() == u'+') return std::nullopt;
  return n;
}

namespace {

QString fill(QString text, const char* name, int n) {
  return text.replace(QStringLiteral("{%1}").arg(QLatin1String(name)),
                      LocalizationScope::instance()->localizations().number(n));
}

// A page number from the route or the preferences: whole numbers are kept to 1..604, anything
// else counts as absent.
std::optional<int> pageFrom(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (!ok) return std::nullopt;
  // Clamped in 64 bits before the cast, so a huge number cannot wrap: 0 gives 1 and 9999 gives
  // 604.
  return int(std::clamp<qint64>(n, 1, kMushafPageCount));
}

}  // namespace

MushafScreenModel::MushafScreenModel(QObject* parent) : MushafScreenModel(StateContainer::instance(), parent) {}

MushafScreenModel::MushafScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {}

MushafScreenModel::~MushafScreenModel() = default;

void MushafScreenModel::setRoutePage(const QVariant& page) {
  if (page == _routePage) return;
  _routePage = page;
  emit routePageChanged();
  // Has an effect only while no page is chosen, so a later route does not move an open book.
  // Without a classBegin() call the model counts as complete and resolves here at once.
  resolvePage();
}

void MushafScreenModel::setWindowWidth(qreal w) {
  // The added 1 is needed because qFuzzyCompare() is of no use against 0, the starting width.
  if (qFuzzyCompare(1 + w, 1 + _width)) return;
  const bool before = spread();
  _width = w;
  emit layoutChanged();
  // The subtitle names one page or two, so crossing the spread limit, as from 899 to 900 px in
  // landscape, must refresh the page texts too.
  if (spread() != before) emit pageChanged();
}

void MushafScreenModel::setWindowHeight(qreal h) {
  if (qFuzzyCompare(1 + h, 1 + _height)) return;
  const bool before = spread();
  _height = h;
  emit layoutChanged();
  if (spread() != before) emit pageChanged();
}

void MushafScreenModel::setPosture(const QString& posture) {
  if (posture == _posture) return;
  _posture = posture;
  emit layoutChanged();
  emit pageChanged();
}

void MushafScreenModel::setController(PageFlipController* controller) {
  if (controller == _controller) return;
  _controller = controller;
  emit controllerChanged();
}

void MushafScreenModel::componentComplete() {
  _complete = true;
  resolvePage();
  // The recitation moves the book only when it moves: the page the screen opened at stays until
  // the recited ayah changes.
  follow(_pairTarget, currentAyahProvider);
  follow(_playingTarget, recitingAyahProvider);
  // Set last: a pair delivered while follow() runs is stored but does not turn the book.
  _followingStarted = true;
}

// The screen's own page, else the route's, else the last one read, else 1.
void MushafScreenModel::resolvePage() {
  if (!_complete || _page) return;
  std::optional<int> page = pageFrom(_routePage);
  if (!page) {
    const auto prefs = read(sharedPrefsProvider);
    if (const auto stored = prefs ? stored_io::read<qint64>(*prefs, stored::mushafLastPage.key) : std::nullopt)
      page = pageFrom(QVariant(*stored));
  }
  // From here on ready() is true, and the test at the top keeps the choice from being made again.
  _page = page.value_or(1);
  emit pageChanged();
}

bool MushafScreenModel::spread() const { return folded() || mushafLayoutFor(_width, _height).spread; }

// Integer division finds the pair: in a spread, pages 5 and 6 both give 5, and 604 gives 603.
int MushafScreenModel::firstPage() const { return spread() ? ((page() - 1) / 2) * 2 + 1 : page(); }

int MushafScreenModel::surah() const {
  // On a page shared by several surahs the first segment decides; a page without segments falls
  // back to surah 1.
  const auto segments = segmentsOnPage(page());
  return segments.empty() ? 1 : segments.front().surah;
}

QString MushafScreenModel::title() const {
  const SurahMeta* meta = SurahIndex::find(surah());
  return meta ? meta->titleFor(LocalizationScope::instance()->localizations().languageCode()) : QString();
}

QString MushafScreenModel::subtitle() const {
  const AppLocalizations l = LocalizationScope::instance()->localizations();
  const int b = firstPage();
  // In a spread, page 6 fills {a} with 5 and {b} with 6, while the juz below still comes from page
  // 6 itself.
  QString pages = spread() && b < kMushafPageCount ? fill(fill(l.t(u"mushafPages"), "a", b), "b", b + 1)
                                                   : fill(l.t(u"mushafPage"), "n", b);
  return pages + QStringLiteral(" · ") + fill(l.t(u"juzN"), "n", juzForPage(page()));
}

QString MushafScreenModel::standTitle() const {
  const AppLocalizations l = LocalizationScope::instance()->localizations();
  return title() + QStringLiteral(" · ") + fill(l.t(u"mushafPage"), "n", page()) + QStringLiteral(" · ") +
         fill(l.t(u"juzN"), "n", juzForPage(page()));
}

QString MushafScreenModel::readerRoute() const {
  const auto segments = segmentsOnPage(page());
  if (segments.empty()) return QStringLiteral("/surah/1?ayah=1");
  return QStringLiteral("/surah/%1?ayah=%2").arg(segments.front().surah).arg(segments.front().from);
}

bool MushafScreenModel::onThisPage() const {
  return _current && pageForAyah(_current->first, _current->second) == page();
}

// Both pairs must be the same ayah. When only onThisPage() holds, playPage() resumes instead of
// pausing.
bool MushafScreenModel::playingHere() const { return onThisPage() && _playing && _playing == _current; }

void MushafScreenModel::remember(int page) {
  page = std::clamp(page, 1, kMushafPageCount);
  // Worked out before the two assignments below, which would hide the difference. Coming to rest
  // on the same page still counts as a change if ayahs had been revealed.
  const bool changed = _page != page || !_revealed.isEmpty();
  _page = page;
  _revealed.clear();
  if (changed) {
    emit pageChanged();
    emit standChanged();
    emit recitationChanged();
  }
  // Stored even when nothing changed, since the page may have come from the route and not from the
  // preferences.
  if (const auto prefs = read(sharedPrefsProvider)) StoredValue(*prefs, stored::mushafLastPage).set(page);
}

bool MushafScreenModel::goToEntry(const QString& text) {
  const auto page = parsePageEntry(text);
  if (!page) return false;
  turnTo(*page);
  return true;
}

void MushafScreenModel::turnTo(int page) {
  if (_controller) _controller->animateToPage(page);
}

void MushafScreenModel::toggleHide() {
  _hideText = !_hideText;
  _revealed.clear();
  emit standChanged();
}

void MushafScreenModel::reveal(const QString& verseKey) {
  if (_revealed.contains(verseKey)) return;
  _revealed.append(verseKey);
  emit standChanged();
}

void MushafScreenModel::setRepeat(int count) {
  if (count == _repeat || count < 1) return;
  _repeat = count;
  emit standChanged();
}

void MushafScreenModel::playPage() {
  const auto controller = read(quranAudioControllerProvider);
  if (!controller) return;
  // Tested first because playingHere() implies onThisPage(); the other way round, a playing page
  // would never be paused.
  if (playingHere()) {
    controller->pause();
    return;
  }
  if (onThisPage()) {
    controller->resume();
    return;
  }
  QList<QueueItem> queue;
  for (const PageSegment& s : segmentsOnPage(page())) {
    // Both ends are included: a segment from 1 to 7 queues seven ayahs.
    for (int a = s.from; a <= s.to; ++a) queue.append(QueueItem{.surah = s.surah, .ayah = a});
  }
  controller->playQueue(queue, _repeat);
}

void MushafScreenModel::PairTarget::set(const std::optional<std::pair<int, int>>& pair) const {
  // Compared before _current is overwritten, or no move would ever be seen.
  const bool moved = m->_followingStarted && pair != m->_current;
  m->_current = pair;
  emit m->recitationChanged();
  if (!moved || !pair || !m->_controller) return;
  const int p = pageForAyah(pair->first, pair->second);
  // In a spread the ayah may be on the other visible page, which needs no turn.
  if (!m->_controller->visiblePages().contains(p)) m->_controller->animateToPage(p);
}

void MushafScreenModel::PlayingTarget::set(const std::optional<std::pair<int, int>>& pair) const {
  m->_playing = pair;
  emit m->recitationChanged();
}
