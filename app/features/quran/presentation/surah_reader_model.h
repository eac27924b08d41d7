#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/quran_text.h"
#include "app/features/quran/presentation/reader_recitation.h"
#include "app/features/quran/presentation/reader_tools.h"
#include "app/features/quran/presentation/reading_position.h"

#include <QColor>
#include <QDateTime>
#include <QJSValue>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class KhatamEventStream;

// The surah reader's view model: the surah's ayahs as a list, the header's texts and the card
// actions. Where the reader is lives in `position` (ReadingPosition), what is recited in
// `recitation` (ReaderRecitation).
//
//   SurahReaderModel { id: vm; surah: root.n; ayah: root.ayah; khatam: root.khatam }
//   ListView { id: list; model: vm.ayahs; Component.onCompleted: vm.position.attach(list) }
//   delegate: Item { Component.onCompleted: vm.position.registerItem(ayah, this) }
class SurahReaderModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int surah READ surah WRITE setSurah NOTIFY surahChanged)
  Q_PROPERTY(QVariant ayah READ ayahVariant WRITE setAyahVariant NOTIFY targetChanged)
  Q_PROPERTY(bool khatam READ khatam WRITE setKhatam NOTIFY khatamChanged)
  Q_PROPERTY(int targetAyah READ targetAyah NOTIFY targetChanged)  // 0: none
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(LiveListModel* ayahs READ ayahs CONSTANT)
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  Q_PROPERTY(bool showLatin READ showLatin NOTIFY languageChanged)
  // The title: the Arabic name in the Arabic interface, else the transliteration.
  Q_PROPERTY(QString surahName READ surahName NOTIFY languageChanged)
  Q_PROPERTY(QString arabicName READ arabicName NOTIFY surahChanged)
  Q_PROPERTY(int ayahCount READ ayahCount NOTIFY surahChanged)
  Q_PROPERTY(QString meaning READ meaning NOTIFY languageChanged)
  Q_PROPERTY(QString revelationLabel READ revelationLabel NOTIFY languageChanged)
  Q_PROPERTY(bool hasBismillah READ hasBismillah NOTIFY surahChanged)
  Q_PROPERTY(QString previousName READ previousName NOTIFY surahChanged)  // "" for none
  Q_PROPERTY(QString nextName READ nextName NOTIFY surahChanged)
  // Where the reader is in the surah, and the recitation as the header button and the play
  // actions read it.
  Q_PROPERTY(ReadingPosition* position READ position CONSTANT)
  Q_PROPERTY(ReaderRecitation* recitation READ recitation CONSTANT)
  // Hands-free scrolling, and the ayahs chosen in selection mode (both end with the surah).
  Q_PROPERTY(AutoScroller* autoScroll READ autoScroll CONSTANT)
  Q_PROPERTY(AyahSelection* selection READ selection CONSTANT)
  Q_PROPERTY(bool tajweed READ tajweed NOTIFY tajweedChanged)
  Q_PROPERTY(bool paper READ paper NOTIFY paperChanged)
  // The source line under the last ayah.
  Q_PROPERTY(QString credit READ credit CONSTANT)
  // The bismillah card's texts (Qur'an content, like the ayahs: the reading language decides).
  Q_PROPERTY(QString bismillahArabic READ bismillahArabic CONSTANT)
  Q_PROPERTY(QString bismillahTransliteration READ bismillahTransliteration CONSTANT)
  Q_PROPERTY(QString bismillahTranslation READ bismillahTranslation NOTIFY languageChanged)

 public:
  explicit SurahReaderModel(QObject* parent = nullptr);
  SurahReaderModel(StateContainer* container, QObject* parent);
  ~SurahReaderModel() override;

  int surah() const { return _surah; }
  void setSurah(int surah);
  QVariant ayahVariant() const { return _requestedAyah; }
  void setAyahVariant(const QVariant& ayah);
  bool khatam() const { return _khatam; }
  void setKhatam(bool on);
  int targetAyah() const { return _target; }
  bool loaded() const { return _loaded; }
  LiveListModel* ayahs() const { return _ayahs.model(); }
  QString language() const { return _language; }
  bool showLatin() const { return _language.get() != u"ar"; }
  QString surahName() const;
  QString arabicName() const;
  int ayahCount() const;
  QString meaning() const;
  QString revelationLabel() const;
  bool hasBismillah() const { return _surah != 9; }
  QString previousName() const;
  QString nextName() const;
  ReadingPosition* position() const { return _position; }
  ReaderRecitation* recitation() const { return _recitation; }
  AutoScroller* autoScroll() const { return _autoScroll; }
  AyahSelection* selection() const { return _selection; }
  bool tajweed() const { return _tajweed; }
  bool paper() const { return _paper; }
  static QString credit();
  static QString bismillahArabic();
  static QString bismillahTransliteration();
  QString bismillahTranslation() const;

  // The khatam bar's move to surah n.
  Q_INVOKABLE void goToSurah(int n);
  // Bookmark: resolves with whether the ayah was saved before the tap.
  Q_INVOKABLE QJSValue toggleBookmark(int ayah);
  Q_INVOKABLE QString copyText(int ayah) const;
  Q_INVOKABLE QVariantMap sharePayload(int ayah) const;
  Q_INVOKABLE static QVariantMap cardStyle(bool paper, bool selected, bool recited, bool target, bool dark,
                                           const QColor& surface, const QColor& outline, const QColor& primary,
                                           const QColor& text);
  // Puts the ayah's copy text on the clipboard; false when there is none.
  Q_INVOKABLE bool copyToClipboard(int ayah) const;

  void setWritesForTests(ReadingPosition::Writes writes) { _position->setWrites(std::move(writes)); }

 signals:
  void surahChanged();
  void targetChanged();
  void khatamChanged();
  void loadedChanged();
  void languageChanged();
  void tajweedChanged();
  void paperChanged();
  void cycleStarted();
  void cycleCompleted(int number);

 private:
  struct Row {
    int ayah = 0;
    QString arabic;
    QString transliteration;
    QString translation;
    QString markup;  // tajweed markup, "" for the plain text
    int juz = 0;     // the juz that starts here, 0 when none
    QString juzName;
    bool saved = false;
    bool selected = false;  // chosen in selection mode
    bool operator==(const Row&) const = default;
  };

  void setUp();
  void load();
  void rebuildRows();
  void followSettings();
  void followFavorites();
  void attachPlayback();
  void followTajweed();
  void listenToEvents();
  QDateTime now() const;
  int clampAyah(int ayah) const;

  int _surah = 0;
  QVariant _requestedAyah;
  int _target = 0;
  bool _khatam = false;
  VmValue<bool> _loaded{this, &SurahReaderModel::loadedChanged, false};
  VmValue<QString> _language{this, &SurahReaderModel::languageChanged, QStringLiteral("en")};
  VmValue<bool> _tajweed{this, &SurahReaderModel::tajweedChanged, false};
  VmValue<bool> _paper{this, &SurahReaderModel::paperChanged, false};
  LiveList<Row> _ayahs{this,
                       [](const Row& r) { return LiveListModel::Key(r.ayah); },
                       {{"ayah", [](const Row& r) { return QVariant(r.ayah); }},
                        {"arabic", [](const Row& r) { return QVariant(r.arabic); }},
                        {"transliteration", [](const Row& r) { return QVariant(r.transliteration); }},
                        {"translation", [](const Row& r) { return QVariant(r.translation); }},
                        {"markup", [](const Row& r) { return QVariant(r.markup); }},
                        {"juz", [](const Row& r) { return QVariant(r.juz); }},
                        {"juzName", [](const Row& r) { return QVariant(r.juzName); }},
                        {"saved", [](const Row& r) { return QVariant(r.saved); }},
                        {"selected", [](const Row& r) { return QVariant(r.selected); }}}};

  QList<Ayah> _text;
  std::map<int, QString> _markup;
  std::set<int> _saved;
  SettingsStatePtr _settings;
  quint64 _loadGeneration = 0;

  ReadingPosition* _position = nullptr;
  ReaderRecitation* _recitation = nullptr;
  AutoScroller* _autoScroll = nullptr;
  AyahSelection* _selection = nullptr;
  QMetaObject::Connection _tajweedConnection;
  std::shared_ptr<KhatamEventStream> _events;
  QMetaObject::Connection _startedConnection;
  QMetaObject::Connection _completedConnection;
};
