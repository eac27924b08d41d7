/*
 * Ties one ayah, named by surah and number, to its text, bookmark and recitation state for QML.
 * Setting either number ends in refollow(), which points the child text model, the child
 * recitation and the bookmark provider at the new ayah; text and bookmark changes come back as
 * signals of this model. The two free functions do the bookmark and clipboard work without needing
 * the model.
 */
#include "app/features/quran/presentation/ayah_actions_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/theme/theme.h"
#include "app/core/time/day_tick.h"
#include "app/core/viewmodel/js_promise.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/presentation/reader_recitation.h"
#include "app/features/quran/presentation/study_pane_model.h"
#include "app/l10n/app_localizations.h"
#include "app/shared_ui/share_ayah.h"
#include "app/shared_ui/share_picker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAyahActions, "tavrel.quran.actions", QtInfoMsg)

QFuture<bool> toggleAyahBookmark(FavoritesRepo& repo, QObject* context, int surah, int ayah, bool wasSaved) {
  // This key and the type "quran-ayah" must match the FavoriteKey in refollow(), or saved would
  // follow a different entry from the one toggled.
  const QString ref = QStringLiteral("%1:%2").arg(surah).arg(ayah);
  const SurahMeta* meta = SurahIndex::find(surah);
  const QString note = (meta ? meta->name : QString()) + u' ' + ref;
  // The value captured before the toggle is passed on, so true means the bookmark has just been
  // removed. If the toggle fails, the lambda is skipped and the failure travels on in the returned
  // future.
  return repo.toggle(QStringLiteral("quran-ayah"), ref, note).then(context, [wasSaved] { return wasSaved; });
}

bool copyAyahToClipboard(const Ayah& ayah, const QString& language) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(formatCopyText(ayahSharePayload(ayah, language)));
  return true;
}

AyahActionsModel::AyahActionsModel(QObject* parent) : AyahActionsModel(StateContainer::instance(), parent) {}

AyahActionsModel::AyahActionsModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _text(new StudyPaneModel(container, this)),
      _recitation(new ReaderRecitation([this] { return readClock(read(clockProvider)); }, this)) {
  connect(_text, &StudyPaneModel::verseChanged, this, &AyahActionsModel::textChanged);
  follow(_language, settingsStateProvider,
         [](const SettingsStatePtr& s) { return readingLanguageOrEnglish((s ? s : defaultSettingsState())->locale); });
  // The translation depends on the language as well as on the verse: a change to "ar" empties it,
  // so textChanged is due here too.
  connect(this, &AyahActionsModel::languageChanged, this, [this] {
    _text->setLanguage(_language);
    emit textChanged();
  });
  // Sets the starting language directly, without relying on languageChanged having been emitted.
  _text->setLanguage(_language);
  onChange([this] { _recitation->setController(read(quranAudioControllerProvider)); }, quranAudioControllerProvider);
}

void AyahActionsModel::setSurah(int surah) {
  if (surah == _surah) return;
  _surah = surah;
  emit surahChanged();
  // reference and verse contain the surah number but notify through ayahChanged, so it is emitted
  // although the ayah number is the same.
  emit ayahChanged();
  refollow();
}

void AyahActionsModel::setAyah(int ayah) {
  if (ayah == _ayah) return;
  _ayah = ayah;
  emit ayahChanged();
  refollow();
}

// The engine makes these calls on the object it creates itself; the text model is created in C++,
// so they are passed on by hand.
void AyahActionsModel::classBegin() { _text->classBegin(); }

void AyahActionsModel::componentComplete() { _text->componentComplete(); }

// The text, the bookmark and the play button follow the ayah now named.
void AyahActionsModel::refollow() {
  const SurahMeta* meta = SurahIndex::find(_surah);
  // A surah that the index does not know is handed to both children as 0, and the recitation gets
  // an ayah count of 0 with it.
  _text->setSurah(meta ? _surah : 0);
  _text->setStudyAyah(_ayah);
  _recitation->setSurah(meta ? _surah : 0, meta ? meta->ayahCount : 0);
  // An ayah outside the surah has no bookmark: its key is never stored.
  follow(_saved, isFavoriteProvider(FavoriteKey{QStringLiteral("quran-ayah"), verse()}),
         [](const std::optional<bool>& saved) { return saved.value_or(false); });
}

QString AyahActionsModel::reference() const {
  const SurahMeta* meta = SurahIndex::find(_surah);
  return (meta ? meta->name : QString()) + u' ' + verse();
}

QString AyahActionsModel::verse() const { return QStringLiteral("%1:%2").arg(_surah).arg(_ayah); }

QString AyahActionsModel::translation() const {
  if (_language.get() == u"ar") return {};
  return _text->translation();
}

void AyahActionsModel::play() { _recitation->playFromAyah(_ayah); }

QJSValue AyahActionsModel::toggleBookmark() {
  // Without a known surah the result is undefined, not a promise.
  if (!SurahIndex::find(_surah)) return {};
  return jsPromise(this, toggleAyahBookmark(*read(favoritesRepoProvider), this, _surah, _ayah, _saved), lcAyahActions(),
                   "bookmark failed", [](QJSEngine&, bool before) { return QJSValue(before); });
}

bool AyahActionsModel::copyToClipboard() const {
  const auto& v = _text->verse();
  return v && copyAyahToClipboard(*v, _language);
}

QVariantMap AyahActionsModel::sharePayload() const {
  const auto& v = _text->verse();
  return v ? ShareAyah::toVariant(ayahSharePayload(*v, _language)) : QVariantMap();
}

QString AyahActionsModel::tafsirFailure(const QString& error) {
  return AppLocalizations(QStringLiteral("en")).t(u"tafsirLoadFailed").replace(QStringLiteral("{error}"), error);
}

QColor AyahActionsModel::actionColor(bool dark) { return dark ? Theme::paperMutedGold() : Theme::paperDarkGold(); }
