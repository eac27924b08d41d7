/*
 * Carries out the reader's actions on a whole surah and keeps the state its panel shows. Setting
 * the surah starts following two answers, whether its recitation is downloaded and whether it is a
 * favourite, while the pace follows the settings from construction on. The actions go to
 * repositories and services, and those that tell the user something do so through the message
 * signal. Surah numbers without an entry in SurahIndex make the actions do nothing.
 */
#include "app/features/quran/presentation/reader_panel_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/util/diag.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/quran_audio/quran_audio_service.h"
#include "app/features/quran/data/mushaf_pages.h"
#include "app/features/quran/presentation/reader_tools.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcReaderPanel, "tavrel.reader.panel", QtInfoMsg)

namespace {}  // namespace

ReaderPanelModel::ReaderPanelModel(QObject* parent) : ReaderPanelModel(StateContainer::instance(), parent) {}

ReaderPanelModel::ReaderPanelModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  follow(_pace, settingsStateProvider, [](const SettingsStatePtr& s) {
    // Null settings fall back to the defaults. The clamp runs in 64 bits before the cast, so a
    // huge stored number cannot wrap round when it becomes an int.
    return int(std::clamp<qint64>((s ? s : defaultSettingsState())->quranAutoScrollAyahsPerMin, -1000000, 1000000));
  });
}

void ReaderPanelModel::storePace(int pace) {
  // Works on a copy of the state it is given, so every other setting keeps its current value.
  read(settingsControllerProvider)->mutate([pace](const SettingsState& s) {
    SettingsState next = s;
    next.quranAutoScrollAyahsPerMin = pace;
    return next;
  });
}

QString ReaderPanelModel::webDomain() { return QStringLiteral(TAVREL_WEB_DOMAIN); }

int ReaderPanelModel::openingAyah(int tracked, int target) {
  // Ayahs start at 1, so 0 or less means none: tracked 0 and target 7 open at 7, tracked 12 and
  // target 7 at 12, and 0 with 0 at 1.
  if (tracked >= 1) return tracked;
  return target >= 1 ? target : 1;
}

int ReaderPanelModel::pageFor(int surah, int ayah) { return pageForAyah(surah, ayah); }

QString ReaderPanelModel::withoutEnablePrefix(const QString& text) { return surah_reader::withoutEnablePrefix(text); }

void ReaderPanelModel::setSurah(int surah) {
  if (surah == _surah) return;
  _surah = surah;
  // Cleared before surahChanged, so its handlers already see the new surah as not yet added.
  _addedToKhatam.set(false);
  emit surahChanged();
  followDownloaded();
  followFavorite();
}

// Asked once per surah and kept until a download invalidates it.
void ReaderPanelModel::followDownloaded() {
  // Without this the previous surah's cell would still call update and could overwrite the new
  // surah's answer.
  disconnect(_downloadedConnection);
  // Shows "not downloaded" until the new answer arrives, and for good when the surah number is
  // unknown.
  _downloaded.set(false);
  if (!SurahIndex::find(_surah)) return;
  const auto& cell = surahDownloadedProvider(_surah);
  // Reads the cell's current future each time, since an invalidated cell holds a new one and the
  // old future would only repeat the old answer.
  auto update = [this, &cell] { follow(_downloaded, read(cell)); };
  _downloadedConnection = connect(container().cell(cell), &CellBase::changed, this, update);
  // The connection reports later changes only, so the first answer has to be asked for here.
  update();
}

void ReaderPanelModel::followFavorite() {
  // A surah outside 1..114 has no favourite: its key is never stored.
  follow(_favorite, isFavoriteProvider(FavoriteKey{QStringLiteral("quran"), QString::number(_surah)}),
         [](const std::optional<bool>& favorite) { return favorite.value_or(false); });
}

void ReaderPanelModel::addToKhatam() {
  const SurahMeta* meta = SurahIndex::find(_surah);
  // A second tap for the same surah ends here, so one visit does not record the reading twice.
  // Choosing another surah clears the flag.
  if (!meta || _addedToKhatam) return;
  read(khatamRepoProvider)->markSurahRead(_surah).onFailed([](const std::exception& e) {
    diag(lcReaderPanel(), "recording a reading failed", e);
  });
  // Set without waiting for the repository, which closes the guard above at once; a failed write
  // reaches only the diagnostics.
  _addedToKhatam.set(true);
  emit message(LocalizationScope::instance()
                   ->localizations()
                   .t(u"khatamAddedToProgress")
                   .replace(QStringLiteral("{surah}"), meta->name),
               2000);
}

void ReaderPanelModel::download() {
  // Copied because the reader may have moved to another surah by the time the download ends, and
  // the end must refresh the surah that was fetched.
  const int surah = _surah;
  if (!SurahIndex::find(surah)) return;
  emit message(LocalizationScope::instance()->localizations().t(u"downloadingRecitation"), 2000);
  auto download = read(quranAudioServiceProvider)->downloadSurah(surah);
  // Shared by the two callbacks below: onError leaves its text here and onDone reads it to choose
  // the message. It has to outlive this function, hence the shared pointer.
  auto failed = std::make_shared<QString>();
  QPointer<ReaderPanelModel> self(this);
  StateContainer* c = &container();
  // The progress is not shown. The end refreshes every watcher of the file state, also when the
  // reader has closed meanwhile (the download itself is the listener's context); the message
  // only reaches a reader that is still open.
  SurahDownload* context = download.get();
  download->listen(context, {.onProgress = nullptr,
                             .onError = [failed](const QString& error) { *failed = error; },
                             .onDone =
                                 [self, c, surah, failed] {
                                   c->invalidate(surahDownloadedProvider(surah));
                                   if (!self) return;
                                   if (failed->isEmpty()) {
                                     emit self->message(
                                         LocalizationScope::instance()->localizations().t(u"recitationDownloaded"),
                                         2000);
                                   } else {
                                     emit self->message(LocalizationScope::instance()
                                                            ->localizations()
                                                            .t(u"downloadFailed")
                                                            .replace(QStringLiteral("{e}"), *failed),
                                                        3000);
                                   }
                                 }});
}

void ReaderPanelModel::toggleFavorite() {
  const SurahMeta* meta = SurahIndex::find(_surah);
  if (!meta) return;
  // The stored label joins name and translation with a middle dot, so a favourites entry carries
  // its own title.
  read(favoritesRepoProvider)
      ->toggle(QStringLiteral("quran"), QString::number(_surah), meta->name + QStringLiteral(" · ") + meta->translation)
      .onFailed([](const std::exception& e) { diag(lcReaderPanel(), "changing a favourite failed", e); });
}
