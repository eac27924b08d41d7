/*
 * Feeds the home screen along two paths. rebuild recomputes the header, the countdown, the context
 * strip and the reading tile when a watched provider changes, while the verse of the day arrives
 * once its future delivers and enters through showVerse. The paths share _language, which rebuild
 * sets and the verse methods read, so rebuild has to come first. The two toggles write through the
 * repository or the settings and show their message only after the write succeeds.
 */
#include "app/features/dashboard/presentation/home_screen_model.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/core/time/number_format.h"
#include "app/core/util/diag.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/quran/juz_index.h"
#include "app/domain/quran/surah_index.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/domain/shalat/mosque_mode.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/root_messenger.h"
#include "app/shared_ui/share_picker.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcHome, "tavrel.home.screen", QtInfoMsg)

namespace {

QString dailyKindName(DailyKind kind) {
  // There is no default case, so a compiler can warn when a kind is added without a name; a value
  // outside the list gives an empty string.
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
  // Without a current messenger the message is dropped.
  if (auto* m = rootMessengerKey.currentState()) m->show(text, 2000);
}

}  // namespace

HomeScreenModel::HomeScreenModel(QObject* parent) : HomeScreenModel(StateContainer::instance(), parent) {}

HomeScreenModel::HomeScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  // The order matters: rebuild sets _language, and rebuildVerse then picks the translation by it.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] {
    rebuild();
    rebuildVerse();
  });
  onChange([this] { rebuild(); }, settingsStateProvider, hijriTodayProvider, hijriServiceProvider, lastReadProvider,
           minuteTickProvider, prayerDayProvider);
  follow(_verseIn, read(home::detail::dailyVerseProvider));
  // The verse's state is derived from the base class's error as well as from the verse, so both
  // signals derive it again. The direct call below gives the state a value before any signal has
  // come.
  connect(this, &ViewModel::loadingChanged, this, &HomeScreenModel::rebuildVerse);
  connect(this, &ViewModel::errorChanged, this, &HomeScreenModel::rebuildVerse);
  rebuildVerse();
}

void HomeScreenModel::setAvailableWidth(double width) {
  // Until a first width is taken, contentWidth stays at its initial 0, not at the 760 of
  // HomeLayout. A width of 800 then gives one column of 760 with margins of 20.
  if (!_availableWidth.set(width)) return;
  const HomeLayout layout = homeLayout(width);
  _twoColumns.set(layout.twoColumns);
  _contentWidth.set(layout.contentWidth);
  _sideMargin.set(layout.sideMargin);
}

void HomeScreenModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const QDateTime now = read(minuteTickProvider);
  const QString language = homeLanguage(settings->locale, LocalizationScope::instance()->language());
  // The texts are built for the resolved language and not for the interface's, so a language
  // chosen in the settings applies to all that is formatted here.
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
    _nextTime.set(l10n.clock(at));
    // The 64-bit difference becomes a double, the number type QML works with; it is exact up to
    // 2^53 milliseconds.
    _remainingMs.set(double(now.msecsTo(at)));
  } else {
    // Without times the old values are cleared, or the last countdown would stay behind hasTimes.
    _nextPrayer.set({});
    _nextTime.set({});
    _remainingMs.set(0);
  }
  const ContextStrip strip = contextStripFor(hijri, l10n, now, times);
  _stripIcon.set(strip.icon);
  _stripText.set(strip.text);
  _stripRoute.set(strip.route);
  _stripRemindKind.set(strip.remindKind ? dailyKindName(*strip.remindKind) : QString());

  const std::optional<LastRead>& r = read(lastReadProvider);
  // The clamp keeps the index lookups below within 1..114: a stored 0 is looked up as surah 1, a
  // stored 120 as 114. The 0 for no position is never looked up, since each line below tests r
  // again.
  const int surah = r ? clampSurah(r->surah) : 0;
  _hasLastRead.set(r.has_value());
  _lastReadTitle.set(r ? SurahIndex::byNumber(surah).titleFor(language) + QStringLiteral(" · ") + l10n.number(r->ayah)
                       : QString());
  _lastReadJuz.set(r ? JuzIndex::forAyah(surah, std::max(r->ayah, 1)) : 0);
  _lastReadRoute.set(r ? QStringLiteral("/surah/%1?ayah=%2&khatam=1").arg(surah).arg(r->ayah) : QString());
  _lastReadWhen.set(r ? relativeReadTime(r->updatedAt, now, language) : QString());
}

void HomeScreenModel::showVerse(const Ayah& v) {
  // The verse is kept first because rebuildVerse reads it. _verseRef likewise has to be set before
  // the label, which includes it, and before followFavorite, which uses it as the key.
  _verse = v;
  _verseArabic.set(v.arabic);
  const QString language = _language;
  _verseRef.set(formatCount(v.surah, language) + u':' + formatCount(v.ayah, language));
  _verseLabel.set(SurahIndex::byNumber(clampSurah(v.surah)).titleFor(language) + u' ' + _verseRef.get());
  _verseRoute.set(QStringLiteral("/surah/%1?ayah=%2").arg(v.surah).arg(v.ayah));
  rebuildVerse();
  followFavorite();
}

void HomeScreenModel::rebuildVerse() {
  const auto& verse = _verse;
  // A verse once kept wins over an error, so a later error does not take it off the card.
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

void HomeScreenModel::followFavorite() {
  const QString ref = verseRef();
  // With the same reference the present connection stays in place.
  if (ref == _favoriteRef) return;
  _favoriteRef = ref;
  // The old connection is cut before the new one is made; otherwise the previous verse's cell
  // would go on writing verseFavorite.
  disconnect(_favoriteConnection);
  _verseFavorite.set(false);
  if (ref.isEmpty()) return;
  const auto& family = isFavoriteProvider(FavoriteKey{QStringLiteral("quran-ayah"), ref});
  // The lambda holds a reference to the provider and no copy, so the provider has to live as long
  // as the connection. A cell without a value yet counts as not favourite.
  auto update = [this, &family] { _verseFavorite.set(read(family).value_or(false)); };
  _favoriteConnection = connect(container().cell(family), &CellBase::changed, this, update);
  // The signal reports later changes only, so the present value is fetched once by hand.
  update();
}

void HomeScreenModel::toggleVerseFavorite() {
  const auto& v = _verse;
  if (!v) return;
  // The state is noted before the toggle, because by the time the write is done verseFavorite may
  // already have flipped. The message is therefore the opposite of this value: true means the
  // bookmark was removed.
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
  const auto& v = _verse;
  return v ? ShareAyah::toVariant(ayahSharePayload(*v, _language)) : QVariantMap();
}

void HomeScreenModel::toggleMosqueMode() {
  // The wanted state is worked out once from the settings themselves, and both the write and the
  // message use it, so the two agree even if the settings change in between.
  const bool on = !read(settingsStateProvider)->mosqueMode;
  const QString language = _language;
  setMosqueMode(container(), this, on)
      .then(this,
            [on, language](bool) {
              const AppLocalizations l10n(language);
              showMessage(on ? l10n.t(u"mosqueModeOn") : l10n.t(u"mosqueModeToggledOff"));
            })
      .onFailed(this, [](const std::exception& e) { diag(lcHome(), "mosque mode not saved", e); });
}
