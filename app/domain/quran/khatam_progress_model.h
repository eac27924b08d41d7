/*
 * Exposes khatam progress to QML as a view over state held elsewhere. The scalar properties read
 * through to two optional values, each with one change signal, so a single new value refreshes the
 * whole group that comes from it. The two lists keep their model objects and change the rows
 * inside them. Operations answer through promises, while cycle events arrive separately as signals
 * passed on from the repository's stream.
 */
#pragma once

#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"

#include <QDateTime>
#include <QJSValue>

#include <memory>
#include <optional>

// Reading progress for the khatam screen, the reader in khatam mode and the home tile: the figures,
// the reading rows, the completed cycles and the last-read position as properties, the cycle
// events as signals, and the recording operations as invokables that answer a Promise.
//
//   KhatamProgressModel { id: progress; onCycleCompleted: number => celebrate(number) }
//   progress.markSurahRead(18).then(() => ...)
class KhatamProgressModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasStats READ hasStats NOTIFY statsChanged)
  Q_PROPERTY(int surahsRead READ surahsRead NOTIFY statsChanged)
  Q_PROPERTY(int totalSurahs READ totalSurahs NOTIFY statsChanged)
  Q_PROPERTY(int juzDone READ juzDone NOTIFY statsChanged)
  Q_PROPERTY(int completions READ completions NOTIFY statsChanged)
  Q_PROPERTY(QDateTime lastReadAt READ lastReadAt NOTIFY statsChanged)  // invalid without readings
  Q_PROPERTY(int currentStreak READ currentStreak NOTIFY statsChanged)
  Q_PROPERTY(int longestStreak READ longestStreak NOTIFY statsChanged)
  // surah, readAt, readCount
  Q_PROPERTY(LiveListModel* reads READ reads CONSTANT)
  // completedAt, startedAt (undefined when not known), newest first
  Q_PROPERTY(LiveListModel* completionList READ completionList CONSTANT)
  Q_PROPERTY(bool hasLastRead READ hasLastRead NOTIFY lastReadChanged)
  Q_PROPERTY(int lastReadSurah READ lastReadSurah NOTIFY lastReadChanged)
  Q_PROPERTY(int lastReadAyah READ lastReadAyah NOTIFY lastReadChanged)
  Q_PROPERTY(QDateTime lastReadUpdatedAt READ lastReadUpdatedAt NOTIFY lastReadChanged)

 public:
  explicit KhatamProgressModel(QObject* parent = nullptr);
  KhatamProgressModel(StateContainer* container, QObject* parent);

  // False until the first answer, which tells the placeholder zeros from a real count of zero.
  bool hasStats() const { return _stats.get().has_value(); }
  int surahsRead() const { return stats().surahsRead; }
  // Already 114 before the first answer, from the default KhatamStats.
  int totalSurahs() const { return stats().totalSurahs; }
  int juzDone() const { return stats().juzDone; }
  int completions() const { return stats().completions; }
  QDateTime lastReadAt() const { return stats().lastReadAt.value_or(QDateTime()); }
  int currentStreak() const { return stats().currentStreak; }
  int longestStreak() const { return stats().longestStreak; }
  // Declared CONSTANT, so a binding doesn't wait for a new pointer; later rows reach a view
  // through the list model itself.
  LiveListModel* reads() const { return _reads.model(); }
  LiveListModel* completionList() const { return _completions.model(); }
  bool hasLastRead() const { return _lastRead.get().has_value(); }
  // Surah numbers start at 1, so 0 can't be mistaken for a position.
  int lastReadSurah() const { return _lastRead.get() ? _lastRead.get()->surah : 0; }
  int lastReadAyah() const { return _lastRead.get() ? _lastRead.get()->ayah : 0; }
  QDateTime lastReadUpdatedAt() const { return _lastRead.get() ? _lastRead.get()->updatedAt : QDateTime(); }

  Q_INVOKABLE QJSValue markSurahRead(int surah);
  Q_INVOKABLE QJSValue setCurrentPosition(int surah);
  // Queued behind recordings still running, so the readings they add are deleted too.
  Q_INVOKABLE QJSValue resetCycle();
  Q_INVOKABLE QJSValue saveLastRead(int surah, int ayah);
  // Doesn't wait for the recording queue: ask after markSurahRead's promise has resolved to have
  // that reading counted.
  Q_INVOKABLE QJSValue weeklySurahGoalDone(int surah);  // → bool
  // One whole juz plus 2 of 3 surahs in another give 10 + (40 + 3) / 6 = 17 in whole-number
  // division.
  Q_INVOKABLE QJSValue todayGoalJuzTenths();            // → int

 signals:
  void statsChanged();
  void lastReadChanged();
  void cycleStarted();
  void cycleCompleted(int number);

 private:
  void setUp();
  void listenToEvents();
  const KhatamStats& stats() const;

  VmValue<std::optional<KhatamStats>> _stats{this, &KhatamProgressModel::statsChanged};
  VmValue<std::optional<LastRead>> _lastRead{this, &KhatamProgressModel::lastReadChanged};
  // Keyed by surah: a repeated reading keeps its row and changes just readAt and readCount.
  LiveList<SurahRead> _reads{this,
                             [](const SurahRead& r) { return LiveListModel::Key(r.surah); },
                             {{"surah", [](const SurahRead& r) { return QVariant(r.surah); }},
                              {"readAt", [](const SurahRead& r) { return QVariant(r.readAt); }},
                              {"readCount", [](const SurahRead& r) { return QVariant(r.readCount); }}}};
  LiveList<KhatamCompletion> _completions{
      this,
      [](const KhatamCompletion& c) { return LiveListModel::Key(c.id); },
      {{"completedAt", [](const KhatamCompletion& c) { return QVariant(c.completedAt); }},
       {"startedAt", [](const KhatamCompletion& c) { return c.startedAt ? QVariant(*c.startedAt) : QVariant(); }}}};
  // Held so that the pointer compared in listenToEvents can't be a new stream at a freed address.
  std::shared_ptr<KhatamEventStream> _events;
  QMetaObject::Connection _startedConnection;
  QMetaObject::Connection _completedConnection;
};
