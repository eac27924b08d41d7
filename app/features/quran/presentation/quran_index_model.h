#pragma once

#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/last_read_repo.h"

#include <QJSValue>
#include <QVariantList>

#include <optional>
#include <vector>

// The Qur'an tab's search: the keys of the 114 surahs, 30 juz and 20 topics, folded once per
// language, and the three rules. A query is given trimmed and with its folded form, so one
// keystroke folds one short text instead of every title.
namespace quran_index {

struct SurahKey {
  int number = 0;
  QString folded;  // name, English, Indonesian and the language's meaning, folded
  QString arabic;
  QString numberText;  // the number in decimal
};
struct JuzKey {
  int number = 0;
  QString folded;  // the juz's name, folded
  QString name;
  QString numberText;
};
struct TopicKey {
  int index = 0;
  QString folded;  // the three titles and the verse notes, folded
  QString titles;  // the three titles as written
};

struct Query {
  QString trimmed;
  QString folded;  // foldDiacritics(trimmed), trimmed
  static Query of(const QString& text);
};

std::vector<SurahKey> surahKeys(const QString& language);
std::vector<JuzKey> juzKeys();
std::vector<TopicKey> topicKeys();

// Empty query: everything. Else the folded name and meanings contain the folded query, the Arabic
// name contains it as typed, or it is the number.
bool matchesSurah(const SurahKey& key, const Query& q);
// The number, or the folded name; a query that folds to nothing (Arabic, punctuation) is matched
// as typed against the name instead of listing everything.
bool matchesJuz(const JuzKey& key, const Query& q);
// The folded titles and notes; a query that folds to nothing is matched as typed against the titles.
bool matchesTopic(const TopicKey& key, const Query& q);

// The paragraphs of the khatam explanation: split at each blank line, trimmed, empty ones dropped.
QStringList paragraphs(const QString& body);

}  // namespace quran_index

// Whether the khatam explanation has opened by itself in this run (it does so once a run; a test
// sets it back to start a new run).
extern Provider<bool> khatamExplanationShownProvider;

// The Qur'an tab: the three filtered lists, the khatam card's position, the set-position step
// and the explanation's "do not show again" mark.
class QuranIndexModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  // number, name, arabicName, meaning, ayahCount, revelation
  Q_PROPERTY(LiveListModel* surahs READ surahs CONSTANT)
  // number, name, startName, startSurah, startAyah
  Q_PROPERTY(LiveListModel* juz READ juz CONSTANT)
  // id, title, count, verses ([{surah, ayah, note, name}])
  Q_PROPERTY(LiveListModel* topics READ topics CONSTANT)
  Q_PROPERTY(bool hasLastRead READ hasLastRead NOTIFY lastReadChanged)
  Q_PROPERTY(QString lastReadName READ lastReadName NOTIFY lastReadChanged)
  Q_PROPERTY(QString lastReadArabicName READ lastReadArabicName NOTIFY lastReadChanged)
  Q_PROPERTY(int lastReadAyah READ lastReadAyah NOTIFY lastReadChanged)
  Q_PROPERTY(int lastReadJuz READ lastReadJuz NOTIFY lastReadChanged)
  Q_PROPERTY(QString continueRoute READ continueRoute NOTIFY lastReadChanged)

 public:
  explicit QuranIndexModel(QObject* parent = nullptr);
  QuranIndexModel(StateContainer* container, QObject* parent);

  QString query() const { return _query; }
  void setQuery(const QString& query);
  QString language() const { return _language; }
  LiveListModel* surahs() const { return _surahs.model(); }
  LiveListModel* juz() const { return _juz.model(); }
  LiveListModel* topics() const { return _topics.model(); }
  bool hasLastRead() const { return _lastRead.get().has_value(); }
  QString lastReadName() const;
  QString lastReadArabicName() const;
  int lastReadAyah() const { return _lastRead.get() ? _lastRead.get()->ayah : 0; }
  int lastReadJuz() const;
  QString continueRoute() const;

  // Counts surahs 1..n−1 read, then makes n:1 the last read position, each awaited.
  Q_INVOKABLE QJSValue setPosition(int surah);
  // The verses of a surah as "S:A" texts, for the playlist sheet.
  static QStringList surahVerses(int surah);
  static QString surahName(int surah);
  // "s.khatamModalDismissed": true only when stored as true.
  Q_INVOKABLE bool modalDismissed() const;
  // Whether the explanation opens by itself now: the first time the tab is opened in this run,
  // unless the reader asked not to see it again; later visits leave it to the info button.
  Q_INVOKABLE bool takeStartExplanation();
  // The explanation's "Got it": stores the mark only when "don't show again" is ticked; the
  // promise settles once stored (rejected when the write failed). Closing the dialog any other
  // way stores nothing.
  Q_INVOKABLE QJSValue gotIt(bool dontShowAgain);

 signals:
  void queryChanged();
  void languageChanged();
  void lastReadChanged();

 private:
  struct SurahRow {
    int number = 0;
    QString name, arabicName, meaning, revelation;
    int ayahCount = 0;
    bool operator==(const SurahRow&) const = default;
  };
  struct JuzRow {
    int number = 0;
    QString name, startName;
    int startSurah = 0, startAyah = 0;
    bool operator==(const JuzRow&) const = default;
  };
  struct TopicRow {
    QString id, title;
    int count = 0;
    QVariantList verses;
    bool operator==(const TopicRow&) const = default;
  };

  void setUp();
  void followLanguage();
  void filter();

  QString _query;
  VmValue<QString> _language{this, &QuranIndexModel::languageChanged, QStringLiteral("en")};
  VmValue<std::optional<LastRead>> _lastRead{this, &QuranIndexModel::lastReadChanged};
  std::vector<quran_index::SurahKey> _surahKeys;
  std::vector<quran_index::JuzKey> _juzKeys;
  std::vector<quran_index::TopicKey> _topicKeys;
  // Every row as its list's item, made once per language; a keystroke applies a subset.
  std::vector<LiveListModel::Item> _allSurahs;
  std::vector<LiveListModel::Item> _allJuz;
  std::vector<LiveListModel::Item> _allTopics;
  // The indexes each list shows now: a keystroke that keeps them applies nothing.
  std::vector<int> _shownSurahs, _shownJuz, _shownTopics;
  bool _applied = false;
  LiveList<SurahRow> _surahs{this,
                             [](const SurahRow& r) { return LiveListModel::Key(r.number); },
                             {{"number", [](const SurahRow& r) { return QVariant(r.number); }},
                              {"name", [](const SurahRow& r) { return QVariant(r.name); }},
                              {"arabicName", [](const SurahRow& r) { return QVariant(r.arabicName); }},
                              {"meaning", [](const SurahRow& r) { return QVariant(r.meaning); }},
                              {"ayahCount", [](const SurahRow& r) { return QVariant(r.ayahCount); }},
                              {"revelation", [](const SurahRow& r) { return QVariant(r.revelation); }}}};
  LiveList<JuzRow> _juz{this,
                        [](const JuzRow& r) { return LiveListModel::Key(r.number); },
                        {{"number", [](const JuzRow& r) { return QVariant(r.number); }},
                         {"name", [](const JuzRow& r) { return QVariant(r.name); }},
                         {"startName", [](const JuzRow& r) { return QVariant(r.startName); }},
                         {"startSurah", [](const JuzRow& r) { return QVariant(r.startSurah); }},
                         {"startAyah", [](const JuzRow& r) { return QVariant(r.startAyah); }}}};
  LiveList<TopicRow> _topics{this,
                             [](const TopicRow& r) { return LiveListModel::Key(r.id); },
                             {{"id", [](const TopicRow& r) { return QVariant(r.id); }},
                              {"title", [](const TopicRow& r) { return QVariant(r.title); }},
                              {"count", [](const TopicRow& r) { return QVariant(r.count); }},
                              {"verses", [](const TopicRow& r) { return QVariant(r.verses); }}}};
};

// The Qur'an tab's plain look-ups for QML: names and verse lists of a surah, the explanation's
// paragraphs.
class QuranIndexTexts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QString surahName(int surah) const { return QuranIndexModel::surahName(surah); }
  Q_INVOKABLE QString surahArabicName(int surah) const;
  Q_INVOKABLE int ayahCount(int surah) const;
  Q_INVOKABLE QStringList surahVerses(int surah) const { return QuranIndexModel::surahVerses(surah); }
  Q_INVOKABLE QStringList paragraphs(const QString& body) const { return quran_index::paragraphs(body); }
};
