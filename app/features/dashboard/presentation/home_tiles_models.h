#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/update/update_check.h"

#include <QString>

#include <optional>

// The khatam tile: the cycle's figures, shown once a surah was read in the cycle or a cycle was
// completed; absent while the figures load or fail.
class KhatamTileModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(int surahsRead READ surahsRead NOTIFY changed)
  Q_PROPERTY(int juzDone READ juzDone NOTIFY changed)
  Q_PROPERTY(int completions READ completions NOTIFY changed)
  Q_PROPERTY(int streak READ streak NOTIFY changed)
  Q_PROPERTY(double progress READ progress NOTIFY changed)  // surahs read / 114
  // The reading goal's line ("" hides it): today's juz or this week's surah.
  Q_PROPERTY(QString goalText READ goalText NOTIFY goalChanged)

 public:
  explicit KhatamTileModel(QObject* parent = nullptr);
  KhatamTileModel(StateContainer* container, QObject* parent);

  bool shown() const;
  int surahsRead() const { return _stats.get() ? _stats.get()->surahsRead : 0; }
  int juzDone() const { return _stats.get() ? _stats.get()->juzDone : 0; }
  int completions() const { return _stats.get() ? _stats.get()->completions : 0; }
  int streak() const { return _stats.get() ? _stats.get()->currentStreak : 0; }
  double progress() const;
  QString goalText() const { return _goalText; }

 signals:
  void changed();
  void goalChanged();

 private:
  struct Stats {
    int surahsRead = 0, juzDone = 0, completions = 0, currentStreak = 0;
    bool operator==(const Stats&) const = default;
  };
  void requeryGoal();

  VmValue<std::optional<Stats>> _stats{this, &KhatamTileModel::changed};
  VmValue<QString> _goalText{this, &KhatamTileModel::goalChanged};
  quint64 _goalGeneration = 0;
};

// The update banner: shown when the update check found a newer version.
class UpdateBannerModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY changed)
  Q_PROPERTY(QString version READ version NOTIFY changed)

 public:
  explicit UpdateBannerModel(QObject* parent = nullptr);
  UpdateBannerModel(StateContainer* container, QObject* parent);

  bool hasUpdate() const { return _info.get() && _info.get()->hasUpdate(); }
  QString version() const { return hasUpdate() ? _info.get()->latestVersion.value_or(QString()) : QString(); }

  // Opens the download in the browser (http and https only).
  Q_INVOKABLE void open();

 signals:
  void changed();

 private:
  VmValue<std::optional<UpdateInfo>> _info{this, &UpdateBannerModel::changed};
};
