#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/quran_text.h"

#include <QColor>
#include <QDateTime>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QTimeZone>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class KhatamEventStream;
class QuranAudioController;
struct QuranPlayback;

// The reader's rules on plain values: what the screen decides from the geometry of the ayah items
// that exist, the clock and the recitation. Coordinates are the list's viewport coordinates
// (y = 0 is the top of the visible list), offsets run from 0 to the maximum scroll extent.
namespace surah_reader {

// One built ayah item, laid out.
struct AyahBox {
  int ayah = 0;
  double top = 0;
  double height = 0;
  bool operator==(const AyahBox&) const = default;
};

struct Geometry {
  bool attached = false;  // the list exists and is laid out
  double offset = 0;
  double maxExtent = 0;
  double viewport = 0;
  std::vector<AyahBox> built;
};

// The mean height of a built item: (largest bottom − smallest top) / number of items, with at
// least two items; none otherwise.
std::optional<double> builtAyahHeight(const std::vector<AyahBox>& built);

// The last item whose top has passed the reading line: the greatest top not below it.
std::optional<int> visibleAyahAt(const std::vector<AyahBox>& built, double readingLine);

// The end of the surah is reached when nothing scrolls or the offset is within 40 pixels of the end.
bool reachedEnd(double offset, double maxExtent);

// The offset that puts an item's top `fraction` down the viewport, within the scroll range.
double revealOffset(const Geometry& g, double itemTop, double fraction);

// The seek that brings the target ayah into view, one attempt at a time.
struct Seek {
  static constexpr double kStartStep = 2400;
  static constexpr int kMaxAttempts = 400;
  static constexpr int kMaxStalls = 4;
  double step = kStartStep;
  bool upward = false;
  int stalls = 0;
  int attempts = 0;
};

struct SeekAction {
  enum Kind {
    reveal,  // the target is built: animate to `offset` (its top 5 % down); done
    wait,    // the list has no position yet: try again in 32 ms
    jump,    // jump to `offset`, try again after the next frame
    giveUp,  // the seek ends without reaching the target
  };
  Kind kind = giveUp;
  double offset = 0;
  bool operator==(const SeekAction&) const = default;
};

SeekAction seekAttempt(Seek& seek, int target, const Geometry& g);

// The reading position follows the visible ayah at most once per 400 ms.
struct Persist {
  int tracked = -1;
  QDateTime lastSave = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
};
// True when `visible` is recorded now (and `persist` moved on to it).
bool recordVisible(Persist& persist, int visible, const QDateTime& now);

// Recite-along: the ayah that the recitation is on, when it is this surah and playing.
std::optional<int> recitingAyah(bool reciteAlong, int surah, const QuranPlayback& playback);

// A newly recited ayah is followed (remembered); it is scrolled to unless a user's scroll holds
// the follow. Returns whether to scroll to it.
struct Follow {
  std::optional<int> followed;
  std::optional<QDateTime> hold;
};
bool followRecitation(Follow& follow, std::optional<int> reciting, const QDateTime& now);

// Card colours, by precedence: selected > recited > target > base.
struct CardStyle {
  QString state;  // "selected", "recited", "target", "base"
  QColor background;
  QColor border;
  double borderWidth = 1;
  QColor reference;  // the S:A line and the transliteration
  QColor ink;        // the Arabic and the translation
  QColor action;     // the action icons at rest
  bool operator==(const CardStyle&) const = default;
};
struct CardPalette {
  QColor surface, outline, primary, text;
  bool dark = false;
};
CardStyle cardStyle(bool paper, bool selected, bool recited, bool target, const CardPalette& palette);

// `over` laid over `under` at `opacity`.
QColor overlay(const QColor& under, const QColor& over, double opacity);

}  // namespace surah_reader

// The surah reader's view model: the surah's ayahs as a list, the header's texts, the recitation's
// state as the header and the play actions need it, and the reading position in khatam mode.
//
//   SurahReaderModel { id: vm; surah: root.n; ayah: root.ayah; khatam: root.khatam }
//   ListView { id: list; model: vm.ayahs; Component.onCompleted: vm.attach(list) }
//   delegate: Item { Component.onCompleted: vm.registerItem(ayah, this) }
//
// The ayah items register themselves while they exist (`_keyFor` in the reader's terms); after
// each frame the model measures them (initial seek, visible ayah, end of the surah, recitation
// follow) and writes the position in khatam mode without waiting for the writes.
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
  Q_PROPERTY(QString surahName READ surahName NOTIFY surahChanged)
  Q_PROPERTY(QString arabicName READ arabicName NOTIFY surahChanged)
  Q_PROPERTY(int ayahCount READ ayahCount NOTIFY surahChanged)
  Q_PROPERTY(QString meaning READ meaning NOTIFY languageChanged)
  Q_PROPERTY(QString revelationLabel READ revelationLabel NOTIFY languageChanged)
  Q_PROPERTY(bool hasBismillah READ hasBismillah NOTIFY surahChanged)
  Q_PROPERTY(QString previousName READ previousName NOTIFY surahChanged)  // "" for none
  Q_PROPERTY(QString nextName READ nextName NOTIFY surahChanged)
  Q_PROPERTY(bool reachedEnd READ reachedEnd NOTIFY reachedEndChanged)
  Q_PROPERTY(bool initialScrollDone READ initialScrollDone NOTIFY initialScrollDoneChanged)
  Q_PROPERTY(int trackedAyah READ trackedAyah NOTIFY trackedAyahChanged)
  Q_PROPERTY(int studyAyah READ studyAyah NOTIFY studyAyahChanged)
  Q_PROPERTY(int recitingAyah READ recitingAyah NOTIFY recitingAyahChanged)  // 0: none
  // The recitation as the header button and the play actions read it; each is announced only
  // when it changes, so position updates reach nothing.
  Q_PROPERTY(int playbackSurah READ playbackSurah NOTIFY playbackChanged)
  Q_PROPERTY(int playbackAyah READ playbackAyah NOTIFY playbackChanged)  // 0: a whole surah
  Q_PROPERTY(bool playing READ playing NOTIFY playbackChanged)
  Q_PROPERTY(int loopTotal READ loopTotal NOTIFY playbackChanged)
  Q_PROPERTY(bool tajweed READ tajweed NOTIFY tajweedChanged)
  Q_PROPERTY(bool paper READ paper NOTIFY paperChanged)
  // The source line under the last ayah.
  Q_PROPERTY(QString credit READ credit CONSTANT)
  // The bismillah card's texts (Qur'an content, like the ayahs: the reading language decides).
  Q_PROPERTY(QString bismillahArabic READ bismillahArabic CONSTANT)
  Q_PROPERTY(QString bismillahTransliteration READ bismillahTransliteration CONSTANT)
  Q_PROPERTY(QString bismillahTranslation READ bismillahTranslation NOTIFY languageChanged)

 public:
  // Where the model reads the clock and writes the reading position; tests give their own.
  struct Writes {
    std::function<void(int surah, int ayah)> saveLastRead;
    std::function<void(int surah)> markSurahRead;
  };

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
  bool reachedEnd() const { return _reachedEnd; }
  bool initialScrollDone() const { return _initialScrollDone; }
  int trackedAyah() const { return _persist.tracked; }
  int studyAyah() const { return _studyAyah; }
  int recitingAyah() const { return _reciting.get().value_or(0); }
  int playbackSurah() const { return _playbackSurah; }
  int playbackAyah() const { return _playbackAyah; }
  bool playing() const { return _playing; }
  int loopTotal() const { return _loopTotal; }
  bool tajweed() const { return _tajweed; }
  bool paper() const { return _paper; }
  static QString credit();
  static QString bismillahArabic();
  static QString bismillahTransliteration();
  QString bismillahTranslation() const;

  // The ListView whose items are the ayahs.
  Q_INVOKABLE void attach(QQuickItem* list);
  // An ayah item came or went (the keys of the reader).
  Q_INVOKABLE void registerItem(int ayah, QQuickItem* item);
  Q_INVOKABLE void unregisterItem(int ayah, QQuickItem* item);
  // The list scrolled (any cause) / the user started, reversed or ended a scroll gesture.
  Q_INVOKABLE void scrolled();
  Q_INVOKABLE void userScrolled();
  // The screen's scroll animation ended: an item that moved meanwhile (the list re-estimates the
  // heights of items it has not built) is put where the animation meant it to be.
  Q_INVOKABLE void animationFinished();
  // A tap on a card outside selection: it becomes the study and tracked ayah.
  Q_INVOKABLE void tapAyah(int ayah);
  Q_INVOKABLE void setStudyAyah(int ayah);
  // The khatam bar's move to surah n.
  Q_INVOKABLE void goToSurah(int n);
  // Header button: pause, resume or play this surah on.
  Q_INVOKABLE void recitationButton();
  // Card's play action: pause while playing here, else play from this ayah to the end.
  Q_INVOKABLE void playFromAyah(int ayah);
  // Bookmark: resolves with whether the ayah was saved before the tap.
  Q_INVOKABLE QJSValue toggleBookmark(int ayah);
  Q_INVOKABLE QString copyText(int ayah) const;
  Q_INVOKABLE QVariantMap sharePayload(int ayah) const;
  Q_INVOKABLE static QVariantMap cardStyle(bool paper, bool selected, bool recited, bool target, bool dark,
                                           const QColor& surface, const QColor& outline, const QColor& primary,
                                           const QColor& text);
  // Puts the ayah's copy text on the clipboard; false when there is none.
  Q_INVOKABLE bool copyToClipboard(int ayah) const;

  // The measurement the after-frame steps use (for tests: the geometry of the attached list).
  surah_reader::Geometry geometry() const;
  void setWritesForTests(Writes writes) { _writes = std::move(writes); }
  // Runs the work due after a frame (tests call it instead of waiting for a frame).
  void afterFrame();

 signals:
  void surahChanged();
  void targetChanged();
  void khatamChanged();
  void loadedChanged();
  void languageChanged();
  void reachedEndChanged();
  void initialScrollDoneChanged();
  void trackedAyahChanged();
  void studyAyahChanged();
  void recitingAyahChanged();
  void playbackChanged();
  void tajweedChanged();
  void paperChanged();
  // The screen animates the list to this offset (350 ms, ease-out cubic).
  void animateTo(double offset);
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
    bool operator==(const Row&) const = default;
  };

  void setUp();
  void reset();
  void load();
  void rebuildRows();
  void followSettings();
  void followFavorites();
  void attachPlayback();
  void followPlayback();
  void followTajweed();
  void listenToEvents();
  void requestFrame();
  void runSeek();
  void persistVisible();
  void writeLastRead(int ayah);
  void markRead();
  void setReachedEnd();
  QDateTime now() const;
  int clampAyah(int ayah) const;

  int _surah = 0;
  QVariant _requestedAyah;
  int _target = 0;
  bool _khatam = false;
  VmValue<bool> _loaded{this, &SurahReaderModel::loadedChanged, false};
  VmValue<QString> _language{this, &SurahReaderModel::languageChanged, QStringLiteral("en")};
  VmValue<bool> _reachedEnd{this, &SurahReaderModel::reachedEndChanged, false};
  VmValue<bool> _initialScrollDone{this, &SurahReaderModel::initialScrollDoneChanged, false};
  VmValue<int> _studyAyah{this, &SurahReaderModel::studyAyahChanged, 1};
  VmValue<std::optional<int>> _reciting{this, &SurahReaderModel::recitingAyahChanged};
  VmValue<int> _playbackSurah{this, &SurahReaderModel::playbackChanged, 0};
  VmValue<int> _playbackAyah{this, &SurahReaderModel::playbackChanged, 0};
  VmValue<bool> _playing{this, &SurahReaderModel::playbackChanged, false};
  VmValue<int> _loopTotal{this, &SurahReaderModel::playbackChanged, 0};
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
                        {"saved", [](const Row& r) { return QVariant(r.saved); }}}};

  QList<Ayah> _text;
  std::map<int, QString> _markup;
  std::set<int> _saved;
  SettingsStatePtr _settings;
  bool _reciteAlong = true;
  quint64 _loadGeneration = 0;

  QPointer<QQuickItem> _list;
  QMetaObject::Connection _frameConnection;
  std::map<int, QPointer<QQuickItem>> _items;
  surah_reader::Seek _seek;
  bool _seekRunning = false;
  bool _seekAfterFrame = false;
  bool _firstFrameDone = false;
  bool _persistScheduled = false;
  bool _followScroll = false;
  // The ayah the running animation brings into view and where (a fraction of the viewport).
  int _revealAyah = 0;
  double _revealFraction = 0;
  surah_reader::Persist _persist;
  surah_reader::Follow _follow;
  QMetaObject::Connection _tajweedConnection;
  std::shared_ptr<QuranAudioController> _controller;
  QMetaObject::Connection _playbackConnection;
  std::shared_ptr<KhatamEventStream> _events;
  QMetaObject::Connection _startedConnection;
  QMetaObject::Connection _completedConnection;
  Writes _writes;
};
