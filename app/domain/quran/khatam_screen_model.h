#pragma once

#include "app/domain/quran/khatam_progress_model.h"

#include <QDateTime>
#include <QString>

// The khatam screen: the progress figures of KhatamProgressModel plus what the screen shows of
// them: the two percentages, the start-or-continue target, the 114 grid cells, the numbered list
// of completed cycles and relative times.
//
//   KhatamScreenModel { id: vm }
//   Text { text: vm.formatRelative(vm.lastReadAt, vm.now, L10n.language) }
class KhatamScreenModel : public KhatamProgressModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasLastReadAt READ hasLastReadAt NOTIFY statsChanged)
  Q_PROPERTY(int surahPercent READ surahPercent NOTIFY statsChanged)
  Q_PROPERTY(int juzPercent READ juzPercent NOTIFY statsChanged)
  Q_PROPERTY(QString primaryRoute READ primaryRoute NOTIFY lastReadChanged)
  Q_PROPERTY(QString lastReadSurahName READ lastReadSurahName NOTIFY lastReadChanged)
  Q_PROPERTY(QString lastReadSurahArabicName READ lastReadSurahArabicName NOTIFY lastReadChanged)
  Q_PROPERTY(bool readsLoaded READ readsLoaded NOTIFY readsLoadedChanged)
  Q_PROPERTY(bool completionsLoaded READ completionsLoaded NOTIFY completionsLoadedChanged)
  // surah, name, arabicName, marked
  Q_PROPERTY(LiveListModel* cells READ cells CONSTANT)
  // number, completedAt, startedAt (undefined when not known), hasStart, days
  Q_PROPERTY(LiveListModel* lifetimeRows READ lifetimeRows CONSTANT)
  Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)

 public:
  explicit KhatamScreenModel(QObject* parent = nullptr);
  KhatamScreenModel(StateContainer* container, QObject* parent);

  bool hasLastReadAt() const { return lastReadAt().isValid(); }
  int surahPercent() const { return percentOf(surahsRead(), 114); }
  int juzPercent() const { return percentOf(juzDone(), 30); }
  QString primaryRoute() const;
  QString lastReadSurahName() const;
  QString lastReadSurahArabicName() const;
  bool readsLoaded() const { return _readsLoaded; }
  bool completionsLoaded() const { return _completionsLoaded; }
  LiveListModel* cells() const { return _cells.model(); }
  LiveListModel* lifetimeRows() const { return _lifetime.model(); }
  QDateTime now() const { return _now; }

  // "Relative" texts: "just now", minutes, hours and days ago, then the date ("yMMMd").
  Q_INVOKABLE QString formatRelative(const QDateTime& moment, const QDateTime& now, const QString& language) const;
  // The date of a moment with "yMMMd" in the language.
  Q_INVOKABLE QString formatDay(const QDateTime& moment, const QString& language) const;

  // count ÷ divisor × 100 to the nearest integer, halves away from zero.
  static int percentOf(int count, int divisor);
  // Whole days from start to end, at least 1 (also for a start after the end).
  static int cycleDays(const QDateTime& start, const QDateTime& end);

  struct Cell {
    int surah = 0;
    bool marked = false;
    bool operator==(const Cell&) const = default;
  };
  struct LifetimeRow {
    qint64 id = 0;
    int number = 0;
    QDateTime completedAt;
    std::optional<QDateTime> startedAt;
    bool operator==(const LifetimeRow&) const = default;
  };

 signals:
  void readsLoadedChanged();
  void completionsLoadedChanged();
  void nowChanged();

 private:
  void setUpScreen();

  VmValue<bool> _readsLoaded{this, &KhatamScreenModel::readsLoadedChanged};
  VmValue<bool> _completionsLoaded{this, &KhatamScreenModel::completionsLoadedChanged};
  VmValue<QDateTime> _now{this, &KhatamScreenModel::nowChanged};
  LiveList<Cell> _cells;
  LiveList<LifetimeRow> _lifetime;
};
