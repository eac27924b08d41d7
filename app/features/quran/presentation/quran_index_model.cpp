/*
 * Builds folded search keys for surahs, juz and topics, filters three lists by one query, and
 * serves the last read position and the khatam explanation's mark. Keys and ready-made items run
 * in parallel: position i in a key vector and in its item vector is the same entry, so both must
 * be built from the same index in the same order. Juz rows, juz keys and topic keys are made once
 * at set-up, while surah keys, surah rows and topic rows follow the language, and a change there
 * forces all three lists to be applied.
 */
#include "app/features/quran/presentation/quran_index_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/future_chain.h"
#include "app/core/util/search_fold.h"
#include "app/core/viewmodel/js_promise.h"
#include "app/domain/quran/juz_index.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/quran/data/topic_index.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/share_ayah.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcQuranIndex, "tavrel.quran", QtInfoMsg)

namespace quran_index {

Query Query::of(const QString& text) {
  Query q;
  q.trimmed = text.trimmed();
  // Folding can drop characters and leave a space at an edge, which would spoil the match, hence
  // the second trim.
  q.folded = foldDiacritics(q.trimmed).trimmed();
  return q;
}

std::vector<SurahKey> surahKeys(const QString& language) {
  std::vector<SurahKey> keys;
  for (const SurahMeta& s : SurahIndex::all()) {
    // The spaces keep the last word of one part from running into the first word of the next.
    const QString text =
        s.name + u' ' + s.translation + u' ' + indonesianSurahMeaning(s.number) + u' ' + s.translationFor(language);
    keys.push_back({s.number, foldDiacritics(text), s.arabicName, QString::number(s.number)});
  }
  return keys;
}

std::vector<JuzKey> juzKeys() {
  std::vector<JuzKey> keys;
  for (const JuzMeta& j : JuzIndex::all()) {
    keys.push_back({j.number, foldDiacritics(j.name), j.name, QString::number(j.number)});
  }
  return keys;
}

std::vector<TopicKey> topicKeys() {
  std::vector<TopicKey> keys;
  int index = 0;
  for (const Tema& t : TopicIndex::all()) {
    const QString titles = t.titleEn + u' ' + t.titleId + u' ' + t.titleAr;
    QString text = titles;
    for (const TemaAyah& a : t.ayahs) text += u' ' + a.note;
    // The notes go into the folded text alone; the titles are kept as written for queries that
    // fold to nothing.
    keys.push_back({index++, foldDiacritics(text), titles});
  }
  return keys;
}

bool matchesSurah(const SurahKey& key, const Query& q) {
  if (q.trimmed.isEmpty()) return true;
  // Each string contains the empty string, so without the isEmpty test an Arabic query, which
  // folds to nothing, would list every surah.
  if (!q.folded.isEmpty() && key.folded.contains(q.folded)) return true;
  if (key.arabic.contains(q.trimmed)) return true;
  // The number has to match whole: by this rule "1" finds surah 1, but not 10 or 114.
  return q.trimmed == key.numberText;
}

bool matchesJuz(const JuzKey& key, const Query& q) {
  if (q.trimmed.isEmpty()) return true;
  if (q.trimmed == key.numberText) return true;
  if (q.folded.isEmpty()) return key.name.contains(q.trimmed, Qt::CaseInsensitive);
  return key.folded.contains(q.folded);
}

bool matchesTopic(const TopicKey& key, const Query& q) {
  if (q.trimmed.isEmpty()) return true;
  if (q.folded.isEmpty()) return key.titles.contains(q.trimmed, Qt::CaseInsensitive);
  return key.folded.contains(q.folded);
}

QStringList paragraphs(const QString& body) {
  // The \s* also takes in further line breaks, so three blank lines in a row make one separator,
  // as does a line holding just spaces.
  static const QRegularExpression blank(QStringLiteral("\n\\s*\n"));
  QStringList out;
  for (const QString& p : body.split(blank)) {
    const QString t = p.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

}  // namespace quran_index

using namespace quran_index;

QuranIndexModel::QuranIndexModel(QObject* parent) : ViewModel(parent) { setUp(); }

QuranIndexModel::QuranIndexModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) { setUp(); }

void QuranIndexModel::setUp() {
  // The juz keys, the topic keys and the juz rows must stand before anything can call
  // followLanguage, because its filter() reads them by index.
  _juzKeys = juzKeys();
  _topicKeys = topicKeys();
  for (const JuzMeta& j : JuzIndex::all()) {
    const SurahMeta* s = SurahIndex::find(j.startSurah);
    _allJuz.push_back(_juz.item({j.number, j.name, s ? s->name : QString(), j.startSurah, j.startAyah}));
  }
  follow(_lastRead, lastReadProvider);
  // The reading language comes from two sources, the stored locale and the interface language, so
  // a change of either one leads to followLanguage.
  onChange([this] { followLanguage(); }, settingsStateProvider);
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] { followLanguage(); });
}

// The surah keys and every title depend on the screen's language: made again only when it changes.
void QuranIndexModel::followLanguage() {
  const auto& settings = read(settingsStateProvider);
  const QString locale = settings ? settings->locale : QStringLiteral("en");
  const QString language = readingLanguage(locale, LocalizationScope::instance()->language());
  // _language starts as "en", so a first call with "en" changes nothing; the empty row list lets
  // that call through to build the rows.
  if (!_language.set(language) && !_allSurahs.empty()) return;
  _surahKeys = surahKeys(language);
  _allSurahs.clear();
  for (const SurahMeta& s : SurahIndex::all()) {
    _allSurahs.push_back(_surahs.item(
        {s.number, s.name, s.arabicName, s.translationFor(language), s.revelationLabel(language), s.ayahCount}));
  }
  // Same order as topicKeys(), since filter() uses a key's position to pick its item. The keys
  // hold the titles of all three languages and so need no rebuilding here.
  _allTopics.clear();
  for (const Tema& t : TopicIndex::all()) {
    QVariantList verses;
    for (const TemaAyah& a : t.ayahs) {
      const SurahMeta* s = SurahIndex::find(a.surah);
      verses << QVariantMap{{"surah", a.surah}, {"ayah", a.ayah}, {"note", a.note}, {"name", s ? s->name : QString()}};
    }
    _allTopics.push_back(_topics.item({t.id, t.titleFor(language), int(t.ayahs.size()), verses}));
  }
  _applied = false;  // the rows changed: every list is applied again
  filter();
}

void QuranIndexModel::setQuery(const QString& query) {
  // An unchanged text neither signals nor filters. For a new one the signal goes out before
  // filter(), so a directly connected handler of queryChanged still finds the lists of the
  // previous query.
  if (query == _query) return;
  _query = query;
  emit queryChanged();
  filter();
}

void QuranIndexModel::filter() {
  const Query q = Query::of(_query);
  // Gives the positions of the matching keys in ascending order, which keeps the index's order on
  // screen and lets two results be compared with a plain ==.
  auto matching = [&q](const auto& keys, auto matches) {
    std::vector<int> shown;
    shown.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (matches(keys[i], q)) shown.push_back(int(i));
    }
    return shown;
  };
  auto surahs = matching(_surahKeys, matchesSurah);
  auto juz = matching(_juzKeys, matchesJuz);
  auto topics = matching(_topicKeys, matchesTopic);
  // Rows are copied and applied only for a list whose matches changed (or after new rows).
  auto apply = [](std::vector<int>& shown, std::vector<int>&& now, const std::vector<LiveListModel::Item>& all,
                  LiveListModel* list, bool force) {
    if (!force && shown == now) return;
    shown = std::move(now);
    std::vector<LiveListModel::Item> items;
    items.reserve(shown.size());
    for (int i : shown) items.push_back(all[std::size_t(i)]);
    list->setItems(std::move(items));
  };
  // After a language change the positions can be equal while the items differ: an empty query
  // shows 0 to 113 before and after, and without force the surah list would keep its old meanings.
  const bool force = !_applied;
  _applied = true;
  apply(_shownSurahs, std::move(surahs), _allSurahs, _surahs.model(), force);
  apply(_shownJuz, std::move(juz), _allJuz, _juz.model(), force);
  apply(_shownTopics, std::move(topics), _allTopics, _topics.model(), force);
}

QString QuranIndexModel::lastReadName() const {
  return _lastRead.get() ? surahName(_lastRead.get()->surah) : QString();
}

QString QuranIndexModel::lastReadArabicName() const {
  const SurahMeta* s = _lastRead.get() ? SurahIndex::find(_lastRead.get()->surah) : nullptr;
  return s ? s->arabicName : QString();
}

int QuranIndexModel::lastReadJuz() const {
  return _lastRead.get() ? JuzIndex::forAyah(_lastRead.get()->surah, _lastRead.get()->ayah) : 0;
}

// A last read position of 2:255 gives "/surah/2?ayah=255&khatam=1"; with none, the reader starts
// at surah 1.
QString QuranIndexModel::continueRoute() const {
  if (!_lastRead.get()) return QStringLiteral("/surah/1?khatam=1");
  return QStringLiteral("/surah/%1?ayah=%2&khatam=1").arg(_lastRead.get()->surah).arg(_lastRead.get()->ayah);
}

// Each unwrap makes the chain wait for the inner future, so the last read place is saved after the
// khatam position is stored. If the first step fails, the second is skipped and the error reaches
// the promise.
QJSValue QuranIndexModel::setPosition(int surah) {
  StateContainer* c = &container();
  QFuture<void> done = startChain()
                           .then(this, [c, surah] { return c->read(khatamRepoProvider)->setCurrentPosition(surah); })
                           .unwrap()
                           .then(this, [c, surah] { return c->read(lastReadRepoProvider)->save(surah, 1); })
                           .unwrap();
  return jsPromise(this, std::move(done), lcQuranIndex(), "setting the position failed");
}

QStringList QuranIndexModel::surahVerses(int surah) {
  QStringList out;
  const SurahMeta* s = SurahIndex::find(surah);
  // An unknown surah leaves s null, so the loop doesn't run and the list is empty; surah 1 gives
  // "1:1" to "1:7".
  for (int a = 1; s && a <= s->ayahCount; ++a) out << QStringLiteral("%1:%2").arg(surah).arg(a);
  return out;
}

QString QuranIndexModel::surahName(int surah) {
  const SurahMeta* s = SurahIndex::find(surah);
  return s ? s->name : QString();
}

bool QuranIndexModel::modalDismissed() const {
  const auto& prefs = read(sharedPrefsProvider);
  return prefs && prefs->getBool(stored::khatamModalDismissed.key).value_or(false);
}

Provider<bool> khatamExplanationShownProvider("khatamExplanationShown", [](Ref<bool>&) { return false; });

// Asking uses up the run's one chance: a true answer also sets the mark in the container, so a
// second call gets false, even from another model on the same container. Call it just when the
// explanation will really be opened.
bool QuranIndexModel::takeStartExplanation() {
  if (modalDismissed() || read(khatamExplanationShownProvider)) return false;
  container().set(khatamExplanationShownProvider, true);
  return true;
}

QJSValue QuranIndexModel::gotIt(bool dontShowAgain) {
  // An already finished future stands for "nothing to store", so the promise settles without a
  // write when the box isn't ticked.
  QFuture<void> stored = QtFuture::makeReadyFuture();
  if (dontShowAgain) {
    const auto& prefs = read(sharedPrefsProvider);
    // A missing store and a refused write are treated alike: both become a failed future, which
    // rejects the promise.
    if (!prefs || !StoredValue(*prefs, stored::khatamModalDismissed).set(true)) {
      stored = QtFuture::makeExceptionalFuture(
          std::make_exception_ptr(std::runtime_error("the preference could not be written")));
    }
  }
  return jsPromise(this, std::move(stored), lcQuranIndex(), "storing the explanation's mark failed");
}

QString QuranIndexTexts::surahArabicName(int surah) const {
  const SurahMeta* s = SurahIndex::find(surah);
  return s ? s->arabicName : QString();
}

int QuranIndexTexts::ayahCount(int surah) const {
  const SurahMeta* s = SurahIndex::find(surah);
  return s ? s->ayahCount : 0;
}
