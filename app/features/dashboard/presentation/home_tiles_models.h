#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/update/update_check.h"

#include <QString>

#include <optional>

// The khatam tile: the cycle's figures, shown once a surah was read in the cycle or a cycle was
// completed; absent while the figures load or fail.
class KhatamTileModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(int surahsRead READ surahsRead NOTIFY surahsReadChanged)
  Q_PROPERTY(int juzDone READ juzDone NOTIFY juzDoneChanged)
  Q_PROPERTY(int completions READ completions NOTIFY completionsChanged)
  Q_PROPERTY(int streak READ streak NOTIFY streakChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)  // surahs read / 114
  // The reading goal's line ("" hides it): today's juz or this week's surah.
  Q_PROPERTY(QString goalText READ goalText NOTIFY goalTextChanged)

 public:
  explicit KhatamTileModel(QObject* parent = nullptr);
  KhatamTileModel(StateContainer* container, QObject* parent);

  bool shown() const { return _shown; }
  int surahsRead() const { return _surahsRead; }
  int juzDone() const { return _juzDone; }
  int completions() const { return _completions; }
  int streak() const { return _streak; }
  double progress() const { return _progress; }
  QString goalText() const { return _goalText; }

 signals:
  void shownChanged();
  void surahsReadChanged();
  void juzDoneChanged();
  void completionsChanged();
  void streakChanged();
  void progressChanged();
  void goalTextChanged();

 private:
  void requeryGoal();
  void showStats(const std::optional<KhatamStats>& stats);

  VmValue<bool> _shown{this, &KhatamTileModel::shownChanged};
  VmValue<int> _surahsRead{this, &KhatamTileModel::surahsReadChanged};
  VmValue<int> _juzDone{this, &KhatamTileModel::juzDoneChanged};
  VmValue<int> _completions{this, &KhatamTileModel::completionsChanged};
  VmValue<int> _streak{this, &KhatamTileModel::streakChanged};
  VmValue<double> _progress{this, &KhatamTileModel::progressChanged};
  VmSink<std::optional<KhatamStats>> _stats{[this](const std::optional<KhatamStats>& s) { showStats(s); }};
  VmValue<QString> _goalText{this, &KhatamTileModel::goalTextChanged};
  quint64 _goalGeneration = 0;
};

// The update banner: shown when the update check found a newer version.
class UpdateBannerModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY hasUpdateChanged)
  Q_PROPERTY(QString version READ version NOTIFY versionChanged)

 public:
  explicit UpdateBannerModel(QObject* parent = nullptr);
  UpdateBannerModel(StateContainer* container, QObject* parent);

  bool hasUpdate() const { return _hasUpdate; }
  QString version() const { return _version; }

  // Opens the download in the browser (http and https only).
  Q_INVOKABLE void open();

 signals:
  void hasUpdateChanged();
  void versionChanged();

 private:
  std::optional<UpdateInfo> _info;
  VmValue<bool> _hasUpdate{this, &UpdateBannerModel::hasUpdateChanged};
  VmValue<QString> _version{this, &UpdateBannerModel::versionChanged};
  VmSink<UpdateInfo> _infoIn{[this](const UpdateInfo& info) {
    _info = info;
    _hasUpdate.set(info.hasUpdate());
    _version.set(info.hasUpdate() ? info.latestVersion.value_or(QString()) : QString());
  }};
};
