/*
 * Two view models for home tiles: one shows progress through the Quran with an optional goal line,
 * the other offers an update. In the first, showStats fills the figures, while requeryGoal asks
 * the repository again whenever the settings, the repository or the figures change. Its answers
 * arrive later, so each carries the generation it was asked in and is dropped once a newer request
 * exists. The banner follows a single future and starts the update when opened.
 */
#include "app/features/dashboard/presentation/home_tiles_models.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/util/diag.h"
#include "app/core/util/outside_pages.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/dashboard/data/home_rules.h"
#include "app/l10n/app_localizations.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcHomeTiles, "tavrel.home.tiles", QtInfoMsg)

// --- khatam tile

KhatamTileModel::KhatamTileModel(QObject* parent) : KhatamTileModel(StateContainer::instance(), parent) {}

KhatamTileModel::KhatamTileModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  follow(_stats, khatamStatsProvider);
  // The figures are listed too, because new reading moves the goal's progress while the settings
  // stay the same.
  onChange([this] { requeryGoal(); }, settingsStateProvider, khatamRepoProvider, khatamStatsProvider);
}

void KhatamTileModel::showStats(const std::optional<KhatamStats>& s) {
  // One completion is enough to show the tile, so it stays visible with 0 surahs read after a
  // finished round.
  _shown.set(s && (s->surahsRead >= 1 || s->completions >= 1));
  _surahsRead.set(s ? s->surahsRead : 0);
  _juzDone.set(s ? s->juzDone : 0);
  _completions.set(s ? s->completions : 0);
  _streak.set(s ? s->currentStreak : 0);
  // Uses the count set above, so it has to come after it: 57 surahs give 0.5, no figures give 0,
  // and a count beyond 114 stays at 1.
  _progress.set(std::clamp(_surahsRead / 114.0, 0.0, 1.0));
}

void KhatamTileModel::requeryGoal() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  // The generation is raised before the early returns, so that switching the goal off also
  // outdates a query still running; its answer would otherwise bring back the text just cleared.
  const quint64 generation = ++_goalGeneration;
  if (!settings->quranGoalEnabled || settings->quranGoalKind == QuranGoalKind::custom) return void(_goalText.set({}));
  const auto& repo = read(khatamRepoProvider);
  if (!repo) return void(_goalText.set({}));
  const int target = settings->quranGoalTarget;
  const AppLocalizations l10n = AppLocalizations::of(this);
  if (settings->quranGoalKind == QuranGoalKind::juzPerDay) {
    repo->todayGoalJuzTenths()
        .then(this,
              [this, generation, target, l10n](int tenths) {
                // Answers can come in another order than they were asked, and only the newest
                // request may write. For example, 13 tenths with a target of 2 fill in "1.3" and
                // 2.
                if (generation != _goalGeneration) return;
                _goalText.set(l10n.t(u"goalProgressJuz")
                                  .replace(QStringLiteral("{done}"), goalJuzDoneText(tenths))
                                  .replace(QStringLiteral("{target}"), l10n.number(target)));
              })
        .onFailed(this, [](const std::exception& e) { diag(lcHomeTiles(), "goal query failed", e); });
    return;
  }
  // For this kind of goal the target is a surah number and not an amount, so 0 is taken as surah 1
  // and 200 as 114.
  const int surah = clampSurah(target);
  const QString name = SurahIndex::byNumber(surah).titleFor(l10n.languageCode());
  repo->weeklySurahGoalDone(surah)
      .then(this,
            [this, generation, name, l10n](bool done) {
              if (generation != _goalGeneration) return;
              _goalText.set(l10n.t(done ? u"goalProgressSurahDone" : u"goalProgressSurahPending")
                                .replace(QStringLiteral("{surah}"), name));
            })
      .onFailed(this, [](const std::exception& e) { diag(lcHomeTiles(), "goal query failed", e); });
}

// --- update banner

UpdateBannerModel::UpdateBannerModel(QObject* parent) : UpdateBannerModel(StateContainer::instance(), parent) {}

UpdateBannerModel::UpdateBannerModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  follow(_infoIn, read(updateInfoProvider));
}

void UpdateBannerModel::open() {
  // This test has to come before _info is dereferenced below.
  if (!hasUpdate()) return;
  // The callback must answer a future; opening the page leaves nothing to wait for, so it returns
  // a finished one.
  startUpdate(*_info, [](const QUrl& url) {
    openOutsidePage(url);
    return QtFuture::makeReadyFuture();
  });
}
