/*
 * Builds the labels and store actions of the playlist screens, supplies the Arabic text of single
 * verses and tells which verse is being recited. Texts from QML are parsed first, then passed to
 * the helpers in playlists_ui or to the notifier and audio controller of the shared container. The
 * Arabic text comes from one cell per verse, which starts empty and is filled when its surah has
 * loaded; AyahArabicLine follows that cell. RecitedVerse instead listens to the audio controller
 * and attaches again when the provider changes.
 */
#include "app/features/quran/presentation/playlists_ui.h"

#include "app/domain/quran/quran_text.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/data/mushaf_surah_text.h"
#include "app/features/quran/presentation/playlists_model.h"
#include "app/l10n/localization_scope.h"

#include <QFutureWatcher>
#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace playlists_ui {

// A surah missing from the index leaves the name empty but keeps the blank and the numbers, so
// there is still a label to show.
QString ayahLabel(const VerseRef& ref) {
  const SurahMeta* meta = SurahIndex::find(ref.surah);
  return (meta ? meta->name : QString()) + QLatin1Char(' ') + QString::number(ref.surah) + QLatin1Char(':') +
         QString::number(ref.ayah);
}

QString countText(int n, const AppLocalizations& texts) {
  return texts.t(u"playlistCount").replace(QStringLiteral("{count}"), texts.ayahCount(n));
}

// Takes the references by value because it sorts them; the caller's order stays as it was.
QString refsLabel(std::vector<VerseRef> refs, const AppLocalizations& texts) {
  if (refs.empty()) return countText(0, texts);
  std::sort(refs.begin(), refs.end());
  const VerseRef& first = refs.front();
  const VerseRef& last = refs.back();
  // In an unbroken run the distance between the ends matches the number of references: 2:3, 2:4
  // and 2:5 give 5 - 3 + 1 = 3. With 2:3 and 2:5 the span is 3 against 2 references, so the label
  // falls back to the count.
  if (first.surah == last.surah && last.ayah - first.ayah + 1 == int(refs.size())) {
    if (refs.size() == 1) return ayahLabel(first);
    return ayahLabel(first) + QChar(0x2013) + QString::number(last.ayah);
  }
  return countText(int(refs.size()), texts);
}

}  // namespace playlists_ui

const AyahArabicFamily ayahArabicProvider;

// Finds the verse's provider or creates it on first use. The returned reference stays valid
// because the provider sits behind a unique_ptr in a static map from which nothing is erased.
const Provider<std::optional<QString>>& AyahArabicFamily::operator()(const VerseRef& ref) const {
  // Kept for the life of the process (not released when unused): each verse is loaded once.
  static std::map<VerseRef, std::unique_ptr<Provider<std::optional<QString>>>> members;
  auto it = members.find(ref);
  if (it == members.end()) {
    auto provider = std::make_unique<Provider<std::optional<QString>>>(
        "ayahArabic", [ref](Ref<std::optional<QString>>& r) -> std::optional<QString> {
          // The setter is kept for later: this function returns before the text is there, and the
          // finished handler fills the cell through it.
          auto set = r.setter();
          auto* watcher = new QFutureWatcher<QList<Ayah>>();
          QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, set, ref] {
            // The deletion waits for the event loop, so the watcher can still be read further down
            // in this handler.
            watcher->deleteLater();
            QString arabic;  // empty when the text cannot be loaded: the row still works
            try {
              const QList<Ayah> ayahs = watcher->future().result();
              // Ayahs count from 1 and the list from 0, so ayah 255 is at index 254. A number
              // outside the list leaves the text empty instead of reading past the end.
              if (ref.ayah >= 1 && ref.ayah <= ayahs.size()) arabic = ayahs.at(ref.ayah - 1).arabic;
            } catch (const std::exception&) {
            }
            set(arabic);
          });
          // Discards the watcher with the cell. The QPointer is needed because the finished
          // handler may have deleted the watcher long before.
          r.onDispose([w = QPointer<QObject>(watcher)] {
            if (w) w->deleteLater();
          });
          // The surah's text through its kept cell: a surah is read once however many of its
          // verses the rows show.
          watcher->setFuture(r.watch(mushafSurahTextProvider(ref.surah)));
          // No value means still loading; a failed load stores an empty string instead, so the two
          // can be told apart in the cell.
          return std::nullopt;
        });
    it = members.emplace(ref, std::move(provider)).first;
  }
  return *it->second;
}

QString PlaylistTexts::ayahLabel(const QString& verse) const {
  const auto ref = VerseRef::parse(verse);
  return ref ? playlists_ui::ayahLabel(*ref) : QString();
}

QString PlaylistTexts::refsLabel(const QStringList& verses) const {
  return playlists_ui::refsLabel(PlaylistsModel::versesOf(verses), LocalizationScope::instance()->localizations());
}

QString PlaylistTexts::countText(int n) const {
  return playlists_ui::countText(n, LocalizationScope::instance()->localizations());
}

// Sets make a repeated verse count once: with 2:1 held and 2:1, 2:2, 2:2 offered, the answer is 1.
int PlaylistTexts::missingCount(const QStringList& playlistItems, const QStringList& verses) const {
  const auto held = PlaylistsModel::versesOf(playlistItems);
  const std::set<VerseRef> have(held.begin(), held.end());
  std::set<VerseRef> missing;
  for (const VerseRef& ref : PlaylistsModel::versesOf(verses)) {
    if (!have.count(ref)) missing.insert(ref);
  }
  return int(missing.size());
}

// Goes through the shared container and does not wait for the outcome, so no model has to stay
// alive for it. Without a container nothing happens.
void PlaylistTexts::removeRefs(const QString& id, const QStringList& verses) const {
  if (StateContainer* c = StateContainer::instance()) {
    c->read(playlistsProvider).notifier->removeRefs(id, PlaylistsModel::versesOf(verses));
  }
}

void PlaylistTexts::deletePlaylist(const QString& id) const {
  if (StateContainer* c = StateContainer::instance()) c->read(playlistsProvider).notifier->delete_(id);
}

void PlaylistTexts::play(const QStringList& verses, int repeatEach, int startIndex) const {
  QList<QueueItem> queue;
  for (const VerseRef& ref : PlaylistsModel::versesOf(verses)) queue.append(QueueItem{ref.surah, ref.ayah});
  if (StateContainer* c = StateContainer::instance()) {
    c->read(quranAudioControllerProvider)->playQueue(queue, repeatEach, startIndex);
  }
}

AyahArabicLine::AyahArabicLine(QObject* parent) : ViewModel(parent) {}

AyahArabicLine::AyahArabicLine(StateContainer* container, QObject* parent) : ViewModel(container, parent) {}

void AyahArabicLine::setVerse(const QString& verse) {
  if (verse == _verse) return;
  _verse = verse;
  emit verseChanged();
  const auto ref = VerseRef::parse(verse);
  if (!ref) {
    _text.set(QString());
    return;
  }
  // The cell's missing value while loading is shown as an empty string; the text follows through
  // the same cell, with no second call needed.
  follow(_text, ayahArabicProvider(*ref), [](const std::optional<QString>& text) { return text.value_or(QString()); });
}

RecitedVerse::RecitedVerse(QObject* parent) : RecitedVerse(StateContainer::instance(), parent) {}

RecitedVerse::RecitedVerse(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  // The provider may come to hold another controller, and the playback signal has to be taken from
  // that one then.
  connect(this->container().cell(quranAudioControllerProvider), &CellBase::changed, this, [this] { attach(); });
  attach();
}

// Drops the old connection first, so a replaced controller can no longer change the verse. The
// closing update() is needed because the signal reports later changes, not the playback already
// under way.
void RecitedVerse::attach() {
  disconnect(_connection);
  _controller = read(quranAudioControllerProvider);
  const auto update = [this] {
    const QuranPlayback& p = _controller ? _controller->playback() : QuranPlayback::idle();
    _verse.set(p.surah && p.ayah ? VerseRef(*p.surah, *p.ayah).text() : QString());
  };
  if (_controller) _connection = connect(_controller.get(), &QuranAudioController::playbackChanged, this, update);
  update();
}
