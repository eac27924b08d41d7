#pragma once

#include "app/core/viewmodel/vm_value.h"
#include "app/features/quran/presentation/surah_reader_rules.h"

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QuranAudioController;

// The recitation as the reader shows it: what plays (the header's button, each card's play
// action), the ayah recited along in this surah, and the follow that brings each newly recited
// ayah into view unless the reader's own scroll holds it (10 s after the last gesture).
class ReaderRecitation : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int playbackSurah READ playbackSurah NOTIFY playbackSurahChanged)
  Q_PROPERTY(int playbackAyah READ playbackAyah NOTIFY playbackAyahChanged)  // 0: a whole surah
  Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
  Q_PROPERTY(int loopTotal READ loopTotal NOTIFY loopTotalChanged)
  Q_PROPERTY(int recitingAyah READ recitingAyah NOTIFY recitingAyahChanged)  // 0: none

 public:
  ReaderRecitation(std::function<QDateTime()> now, QObject* parent);
  ~ReaderRecitation() override;

  int playbackSurah() const { return _playbackSurah; }
  int playbackAyah() const { return _playbackAyah; }
  bool playing() const { return _playing; }
  int loopTotal() const { return _loopTotal; }
  int recitingAyah() const { return _reciting.get().value_or(0); }

  void setController(std::shared_ptr<QuranAudioController> controller);
  // The surah on screen and its length; a new surah follows afresh.
  void setSurah(int surah, int ayahCount);
  void setReciteAlong(bool on);

  // Header button: pause, resume or play this surah on.
  Q_INVOKABLE void recitationButton();
  // Card's play action: pause while playing here, else play from this ayah to the end.
  Q_INVOKABLE void playFromAyah(int ayah);
  // The reader started, reversed or ended a scroll gesture: the follow waits.
  Q_INVOKABLE void userScrolled();

 signals:
  void playbackSurahChanged();
  void playbackAyahChanged();
  void playingChanged();
  void loopTotalChanged();
  void recitingAyahChanged();
  // A newly recited ayah to bring into view.
  void followAyah(int ayah);

 private:
  void update();

  std::function<QDateTime()> _now;
  std::shared_ptr<QuranAudioController> _controller;
  QMetaObject::Connection _playbackConnection;
  int _surah = 0;
  int _ayahCount = 0;
  bool _reciteAlong = true;
  surah_reader::Follow _follow;
  VmValue<int> _playbackSurah{this, &ReaderRecitation::playbackSurahChanged, 0};
  VmValue<int> _playbackAyah{this, &ReaderRecitation::playbackAyahChanged, 0};
  VmValue<bool> _playing{this, &ReaderRecitation::playingChanged, false};
  VmValue<int> _loopTotal{this, &ReaderRecitation::loopTotalChanged, 0};
  VmValue<std::optional<int>> _reciting{this, &ReaderRecitation::recitingAyahChanged};
};
