#pragma once

#include "app/features/quran/presentation/reader_list_probe.h"
#include "app/features/quran/presentation/surah_reader_rules.h"

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QQuickItem>
#include <QTimer>

#include "app/core/viewmodel/vm_value.h"

#include <functional>

// Where the reader is in a surah: the first scroll to the asked-for ayah, the ayah at the reading
// line (remembered at most every 400 ms), the ayah being studied, the end of the surah, and a
// recited ayah brought into view. In khatam mode the position is written as it moves.
//
//   ListView { Component.onCompleted: vm.position.attach(list); onContentYChanged: vm.position.scrolled() }
//   delegate: Item { Component.onCompleted: vm.position.registerItem(ayah, this) }
//
// After each frame the position measures the ayah items that exist (through ReaderListProbe).
class ReadingPosition : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int trackedAyah READ trackedAyah NOTIFY trackedAyahChanged)
  Q_PROPERTY(int studyAyah READ studyAyah NOTIFY studyAyahChanged)
  Q_PROPERTY(bool reachedEnd READ reachedEnd NOTIFY reachedEndChanged)
  Q_PROPERTY(bool initialScrollDone READ initialScrollDone NOTIFY initialScrollDoneChanged)

 public:
  // Where the position is written (khatam mode); tests give their own.
  struct Writes {
    std::function<void(int surah, int ayah)> saveLastRead;
    std::function<void(int surah)> markSurahRead;
  };

  ReadingPosition(std::function<QDateTime()> now, QObject* parent);

  int trackedAyah() const { return _persist.tracked; }
  int studyAyah() const { return _studyAyah; }
  bool reachedEnd() const { return _reachedEnd; }
  bool initialScrollDone() const { return _initialScrollDone; }

  // The surah to read, its length and the ayah asked for (0: none). A new surah starts over; the
  // study ayah keeps its value.
  void start(int surah, int ayahCount, int target);
  // A new ayah asked for; before the first frame it is also the study ayah.
  void setTarget(int target);
  void setKhatam(bool on) { _khatam = on; }
  // The text is there: the first frame places the list.
  void setLoaded(bool loaded);
  // Brings a recited ayah into view after the next frame.
  void follow(int ayah);
  // Records this surah as read (khatam mode), once per visit.
  void markRead();
  void setWrites(Writes writes) { _writes = std::move(writes); }

  // The ListView whose items are the ayahs, and its items as they come and go.
  Q_INVOKABLE void attach(QQuickItem* list);
  Q_INVOKABLE void registerItem(int ayah, QQuickItem* item);
  Q_INVOKABLE void unregisterItem(int ayah, QQuickItem* item) { _probe.unregisterItem(ayah, item); }
  // The list scrolled (any cause).
  Q_INVOKABLE void scrolled();
  // The screen's scroll animation ended: an item that moved meanwhile (the list re-estimates the
  // heights of items it has not built) is put where the animation meant it to be.
  Q_INVOKABLE void animationFinished();
  // A tap on a card outside selection: it becomes the study and tracked ayah.
  Q_INVOKABLE void tapAyah(int ayah);
  Q_INVOKABLE void setStudyAyah(int ayah);

  // The measurement the after-frame steps use (for tests: the geometry of the attached list).
  surah_reader::Geometry geometry() const { return _probe.geometry(); }
  // The list's offset and scroll range without measuring the items, and the list moved at once
  // (auto-scroll).
  surah_reader::Geometry extent() const { return _probe.extent(); }
  void jumpTo(double offset) { _probe.setOffset(offset); }
  // Runs the work due after a frame (tests call it instead of waiting for a frame).
  void afterFrame();

 signals:
  void trackedAyahChanged();
  void studyAyahChanged();
  void reachedEndChanged();
  void initialScrollDoneChanged();
  // The screen animates the list to this offset (350 ms, ease-out cubic).
  void animateTo(double offset);

 private:
  void requestFrame();
  void runSeek();
  void persistVisible();
  void setTracked(int ayah);
  void writeLastRead(int ayah);
  void reachEnd();
  void reveal(int ayah, double fraction, double offset);

  std::function<QDateTime()> _now;
  ReaderListProbe _probe;
  Writes _writes;
  int _surah = 0;
  int _ayahCount = 0;
  int _target = 0;
  bool _khatam = false;
  bool _loaded = false;
  bool _markedRead = false;
  VmValue<int> _studyAyah{this, &ReadingPosition::studyAyahChanged, 1};
  VmValue<bool> _reachedEnd{this, &ReadingPosition::reachedEndChanged, false};
  VmValue<bool> _initialScrollDone{this, &ReadingPosition::initialScrollDoneChanged, false};
  surah_reader::Persist _persist;
  surah_reader::Seek _seek;
  bool _seekRunning = false;
  bool _seekAfterFrame = false;
  bool _firstFrameDone = false;
  bool _persistScheduled = false;
  QTimer _persistLater;  // takes up a change of the visible ayah that came too soon
  int _followAyah = 0;   // a recited ayah to bring into view after the next frame
  // The ayah the running animation brings into view and where (a fraction of the viewport).
  int _revealAyah = 0;
  double _revealFraction = 0;
};
