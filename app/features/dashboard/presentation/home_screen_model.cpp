#include "app/features/dashboard/presentation/home_screen_model.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/diag.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/quran/juz_index.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/root_messenger.h"
#include "app/shared_ui/share_picker.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcHome, "tavrel.home.screen", QtInfoMsg)

namespace {

QString dailyKindName(DailyKind kind) {
  switch (kind) {
    case DailyKind::morning: return QStringLiteral("morning");
    case DailyKind::evening: return QStringLiteral("evening");
    case DailyKind::kahf: return QStringLiteral("kahf");
    case DailyKind::fast: return QStringLiteral("fast");
    case DailyKind::history: return QStringLiteral("history");
    case DailyKind::bedtime: return QStringLiteral("bedtime");
    case DailyKind::sedekah: return QStringLiteral("sedekah");
  }
  return {};
}

void showMessage(const QString& text) {
  if (auto* m = rootMessengerKey.currentState()) m->show(text, 2000);
}

}  // namespace

HomeScreenModel::HomeScreenModel(QObject* parent) : HomeScreenModel(StateContainer::instance(), parent) {}

HomeScreenModel::HomeScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] {
    rebuild();
    rebuildVerse();
  });
  onChange([this] { rebuild(); }, settingsStateProvider, hijriTodayProvider, hijriServiceProvider, lastReadProvider,
           minuteTickProvider, prayerDayProvider);
  follow(_verse, read(home::detail::dailyVerseProvider), [](const Ayah& a) { return std::optional<Ayah>(a); });
  connect(this, &ViewModel::loadingChanged, this, &HomeScreenModel::rebuildVerse);
  connect(this, &ViewModel::errorChanged, this, &HomeScreenModel::rebuildVerse);
  connect(this, &HomeScreenModel::verseChanged, this, &HomeScreenModel::followFavorite);
  rebuildVerse();
}

void HomeScreenModel::setAvailableWidth(double width) {
  if (width == _width) return;
  _width = width;
  _layout = homeLayout(width);
  emit layoutChanged();
}

QString HomeScreenModel::stripRemindKind() const {
  const auto& kind = _strip.get().remindKind;
  return kind ? dailyKindName(*kind) : QString();
}

void HomeScreenModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const QDateTime now = read(minuteTickProvider);
  const QString language = homeLanguage(settings->locale, LocalizationScope::instance()->language());
  const AppLocalizations l10n(language);
  _language.set(language);
  _greeting.set(homeGreeting(language));
  const HijriCalendar& hijri = read(hijriTodayProvider);
  _hijriKicker.set(homeHijriKicker(hijri, language));
  _mosqueMode.set(settings->mosqueMode);
  _showNews.set(settings->showNewsOnHome);

  const auto times = timesOf(read(prayerDayProvider));
  _hasTimes.set(times.has_value());
  if (times) {
    const auto [name, at] = times->next(now);
    _nextPrayer.set(name);
    _nextTime.set(formatDate(at, u"Hm"));
    _remainingMs.set(double(now.msecsTo(at)));
  } else {
    _nextPrayer.set({});
    _nextTime.set({});
    _remainingMs.set(0);
  }
  _strip.set(contextStripFor(hijri, l10n, now, times));

  _lastRead.set(read(lastReadProvider));
  const auto& lastRead = _lastRead.get();
  _lastReadWhen.set(lastRead ? relativeReadTime(lastRead->updatedAt, now, language) : QString());
}

void HomeScreenModel::rebuildVerse() {
  const auto& verse = _verse.get();
  if (verse) {
    _verseState.set(QStringLiteral("ready"));
    _verseError.set({});
    _verseTranslation.set(verseTranslationFor(*verse, _language));
  } else if (!error().isEmpty()) {
    _verseState.set(QStringLiteral("error"));
    _verseError.set(error());
  } else {
    _verseState.set(QStringLiteral("loading"));
  }
}

QString HomeScreenModel::verseRef() const {
  const auto& v = _verse.get();
  return v ? QString::number(v->surah) + u':' + QString::number(v->ayah) : QString();
}

QString HomeScreenModel::verseLabel() const {
  const auto& v = _verse.get();
  if (!v) return {};
  return SurahIndex::byNumber(clampSurah(v->surah)).name + u' ' + verseRef();
}

QString HomeScreenModel::verseRoute() const {
  const auto& v = _verse.get();
  if (!v) return {};
  return QStringLiteral("/surah/%1?ayah=%2").arg(v->surah).arg(v->ayah);
}

void HomeScreenModel::followFavorite() {
  const QString ref = verseRef();
  if (ref == _favoriteRef) return;
  _favoriteRef = ref;
  disconnect(_favoriteConnection);
  _verseFavorite.set(false);
  if (ref.isEmpty()) return;
  const auto& family = isFavoriteProvider(FavoriteKey{QStringLiteral("quran-ayah"), ref});
  auto update = [this, &family] { _verseFavorite.set(read(family).value_or(false)); };
  _favoriteConnection = connect(container().cell(family), &CellBase::changed, this, update);
  update();
}

void HomeScreenModel::toggleVerseFavorite() {
  const auto& v = _verse.get();
  if (!v) return;
  const bool wasFavorite = _verseFavorite;
  const QString label = verseLabel();
  QPointer<HomeScreenModel> self(this);
  const QString language = _language;
  read(favoritesRepoProvider)
      ->toggle(QStringLiteral("quran-ayah"), verseRef(), label)
      .then(this,
            [self, wasFavorite, language] {
              if (!self) return;
              const AppLocalizations l10n(language);
              showMessage(wasFavorite ? l10n.t(u"bookmarkRemoved") : l10n.t(u"bookmarkAdded"));
            })
      .onFailed(this, [](const std::exception& e) { diag(lcHome(), "favourite toggle failed", e); });
}

QVariantMap HomeScreenModel::verseSharePayload() const {
  const auto& v = _verse.get();
  return v ? ShareAyah::toVariant(ayahSharePayload(*v, _language)) : QVariantMap();
}

QString HomeScreenModel::lastReadTitle() const {
  const auto& r = _lastRead.get();
  if (!r) return {};
  return SurahIndex::byNumber(clampSurah(r->surah)).name + QStringLiteral(" · ") + QString::number(r->ayah);
}

int HomeScreenModel::lastReadJuz() const {
  const auto& r = _lastRead.get();
  return r ? JuzIndex::forAyah(clampSurah(r->surah), std::max(r->ayah, 1)) : 0;
}

QString HomeScreenModel::lastReadRoute() const {
  const auto& r = _lastRead.get();
  if (!r) return {};
  return QStringLiteral("/surah/%1?ayah=%2&khatam=1").arg(clampSurah(r->surah)).arg(r->ayah);
}

void HomeScreenModel::toggleMosqueMode() {
  const bool on = !read(settingsStateProvider)->mosqueMode;
  QPointer<HomeScreenModel> self(this);
  StateContainer* c = &container();
  const QString language = _language;
  read(settingsControllerProvider)
      ->mutate([on](const SettingsState& s) { return s.copyWith({.mosqueMode = on}); })
      .then(this,
            [self, c, on, language](bool) {
              if (on) {
                if (auto audio = c->read(quranAudioControllerProvider)) audio->pause();
              }
              if (!self) return;
              const AppLocalizations l10n(language);
              showMessage(on ? l10n.t(u"mosqueModeOn") : l10n.t(u"mosqueModeToggledOff"));
            })
      .onFailed(this, [](const std::exception& e) { diag(lcHome(), "mosque mode not saved", e); });
}
