/*
 * Exposes recitation playback to QML as read-only properties, a queue model and invokable actions.
 * The values behind the properties are VmValue members, each tied to the signal its property
 * notifies with; update() and updateOffer() fill them. QML never writes a property: it calls an
 * action, the controller acts, and the result comes back through playbackChanged. The queue is a
 * keyed list, so its rows can be matched by key from one state to the next.
 */
#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran_audio/quran_audio_controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The recitation bar, its sheets and the mini window: the published playback turned into what
// they show, and the controller's actions. Each property changes only when its value does, so a
// position update touches `progress` alone.
class AudioMiniPlayerModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(QString title READ title NOTIFY titleChanged)
  Q_PROPERTY(QString detail READ detail NOTIFY detailChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
  Q_PROPERTY(bool previousEnabled READ previousEnabled NOTIFY previousEnabledChanged)
  Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY nextEnabledChanged)
  Q_PROPERTY(QString loopMode READ loopMode NOTIFY loopModeChanged)
  Q_PROPERTY(QString loopModeKey READ loopModeKey NOTIFY loopModeChanged)
  Q_PROPERTY(bool sleepSet READ sleepSet NOTIFY sleepChanged)
  Q_PROPERTY(QString sleepLineKey READ sleepLineKey NOTIFY sleepChanged)
  Q_PROPERTY(QString sleepLeft READ sleepLeft NOTIFY sleepChanged)
  Q_PROPERTY(QString checkedSleepRow READ checkedSleepRow NOTIFY sleepChanged)
  Q_PROPERTY(int queueLength READ queueLength NOTIFY queueLengthChanged)
  Q_PROPERTY(LiveListModel* queue READ queue CONSTANT)
  // With nothing loaded: the surah a click on the offer recites (the one last read, else
  // Al-Fātiḥah), by its name in the interface language.
  Q_PROPERTY(QString offerName READ offerName NOTIFY offerNameChanged)

 public:
  // For creation from QML; the second constructor takes the state container explicitly. Both end
  // in start(), so the values are filled before the constructor returns.
  explicit AudioMiniPlayerModel(QObject* parent = nullptr);
  AudioMiniPlayerModel(StateContainer* container, QObject* parent);

  // True while playback has a current surah; loaded() is also true when only the queue has items.
  bool shown() const { return _shown; }
  bool loaded() const { return _loaded; }
  QString title() const { return _title; }
  QString detail() const { return _detail; }
  bool playing() const { return _playing; }
  double progress() const { return _progress; }
  bool previousEnabled() const { return _previousEnabled; }
  bool nextEnabled() const { return _nextEnabled; }
  QString loopMode() const { return _loopMode; }
  QString loopModeKey() const { return _loopModeKey; }
  bool sleepSet() const { return _sleepSet; }
  QString sleepLineKey() const { return _sleepLineKey; }
  QString sleepLeft() const { return _sleepLeft; }
  QString checkedSleepRow() const { return _checkedSleepRow; }
  int queueLength() const { return _queueLength; }
  // The model object stays the same for the life of this object, hence CONSTANT; changes reach the
  // views through the model's own signals.
  LiveListModel* queue() const { return _queue.model(); }
  QString offerName() const { return _offerName; }

  // These three are static because their results depend on the arguments alone, so several views
  // can share the rules whatever is playing.
  Q_INVOKABLE static QString mmss(double seconds);
  Q_INVOKABLE static bool wideLayout(double rowWidth);
  Q_INVOKABLE static bool hasSecondLine(const QString& detail, bool wide, const QString& loopMode);

  Q_INVOKABLE void cycleLoop();
  // Takes a mode by its name, in the form loopMode() returns; a name that is not known changes
  // nothing.
  Q_INVOKABLE void setLoopMode(const QString& mode);
  Q_INVOKABLE void previous();
  Q_INVOKABLE void playPause();
  Q_INVOKABLE void next();
  Q_INVOKABLE void stop();
  // Indexes in this and the next two actions are positions in the controller's queue, the same as
  // QueueRow::index. They are passed on unchanged.
  Q_INVOKABLE void jumpToIndex(int index);
  Q_INVOKABLE void removeAt(int index);
  // newIndex is counted before the row is taken out (dragging row 0 below row 2 gives (0, 3)).
  Q_INVOKABLE void reorder(int oldIndex, int newIndex);
  Q_INVOKABLE void setSleepMinutes(int minutes);
  Q_INVOKABLE void setSleepEndOfSurah();
  Q_INVOKABLE void setSleepOff();
  // Recites the offered surah.
  Q_INVOKABLE void startRecitation();

  // One queue entry as a view shows it, with name and count already looked up. The defaulted
  // comparison covers every field, so a new field takes part in it automatically, but it reaches
  // QML only with a role added to _queue below.
  struct QueueRow {
    // Identity of the row in the list, made by queueRowKey() from the item and its position.
    QString key;
    int index = 0;
    int surah = 0;
    int ayah = 0;  // 0: the whole surah
    QString name;
    int ayahCount = 0;
    bool current = false;
    // True only on the current row, and only while playback runs; the role is called rowPlaying.
    bool playing = false;
    friend bool operator==(const QueueRow&, const QueueRow&) = default;
  };

 signals:
  void shownChanged();
  void loadedChanged();
  void titleChanged();
  void detailChanged();
  void playingChanged();
  void progressChanged();
  void previousEnabledChanged();
  void nextEnabledChanged();
  void loopModeChanged();
  void sleepChanged();
  void queueLengthChanged();
  void offerNameChanged();

 private:
  void start();
  void attach();
  void update();
  void updateOffer();
  QuranAudioController* controller() const;

  // Shared ownership keeps the controller alive while this object is subscribed to it, even after
  // the provider has moved to another one. Empty when there is no controller.
  std::shared_ptr<QuranAudioController> _controller;
  // The single playbackChanged connection, kept so that attach() can cut it before it subscribes
  // again.
  QMetaObject::Connection _sub;
  // The queue, index and playing state the rows were last built from. update() compares them with
  // the new playback and leaves the rows alone when all three match.
  QList<QueueItem> _lastQueue;
  int _lastIndex = -1;
  bool _lastPlaying = false;
  // False forces the next update() to build the rows whatever the comparison says: at the start,
  // after a new controller and after a language change.
  bool _queueBuilt = false;
  // The surah startRecitation() plays. updateOffer() sets it together with _offerName, so the name
  // shown and the surah played agree.
  int _offerSurah = 1;

  VmValue<QString> _offerName{this, &AudioMiniPlayerModel::offerNameChanged};
  VmValue<bool> _shown{this, &AudioMiniPlayerModel::shownChanged};
  VmValue<bool> _loaded{this, &AudioMiniPlayerModel::loadedChanged};
  VmValue<QString> _title{this, &AudioMiniPlayerModel::titleChanged};
  VmValue<QString> _detail{this, &AudioMiniPlayerModel::detailChanged};
  VmValue<bool> _playing{this, &AudioMiniPlayerModel::playingChanged};
  VmValue<double> _progress{this, &AudioMiniPlayerModel::progressChanged};
  VmValue<bool> _previousEnabled{this, &AudioMiniPlayerModel::previousEnabledChanged};
  VmValue<bool> _nextEnabled{this, &AudioMiniPlayerModel::nextEnabledChanged};
  VmValue<QString> _loopMode{this, &AudioMiniPlayerModel::loopModeChanged};
  // Shares its signal with _loopMode, as the four sleep values below share sleepChanged; a change
  // of one makes QML read the others again too.
  VmValue<QString> _loopModeKey{this, &AudioMiniPlayerModel::loopModeChanged};
  VmValue<bool> _sleepSet{this, &AudioMiniPlayerModel::sleepChanged};
  VmValue<QString> _sleepLineKey{this, &AudioMiniPlayerModel::sleepChanged};
  VmValue<QString> _sleepLeft{this, &AudioMiniPlayerModel::sleepChanged};
  VmValue<QString> _checkedSleepRow{this, &AudioMiniPlayerModel::sleepChanged};
  VmValue<int> _queueLength{this, &AudioMiniPlayerModel::queueLengthChanged};
  // The first function gives the key of a row, the table after it the roles a delegate can use.
  // Role names are what QML refers to, so renaming one here breaks the delegates without a compile
  // error.
  LiveList<QueueRow> _queue{this,
                            [](const QueueRow& r) { return r.key; },
                            {{"key", [](const QueueRow& r) { return r.key; }},
                             {"index", [](const QueueRow& r) { return r.index; }},
                             {"surah", [](const QueueRow& r) { return r.surah; }},
                             {"ayah", [](const QueueRow& r) { return r.ayah; }},
                             {"name", [](const QueueRow& r) { return r.name; }},
                             {"ayahCount", [](const QueueRow& r) { return r.ayahCount; }},
                             {"current", [](const QueueRow& r) { return r.current; }},
                             {"rowPlaying", [](const QueueRow& r) { return r.playing; }}}};
};
