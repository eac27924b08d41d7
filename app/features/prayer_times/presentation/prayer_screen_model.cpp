#include "app/features/prayer_times/presentation/prayer_screen_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/qibla/qibla_calculator.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/bidi_text.h"

PrayerScreenModel::PrayerScreenModel(QObject* parent) : ViewModel(parent) { start(); }

PrayerScreenModel::PrayerScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  start();
}

void PrayerScreenModel::start() {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &PrayerScreenModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider, prayerDayProvider, minuteTickProvider);
}

QString prayer_screen_detail::methodLabel(const AppLocalizations& l, const SettingsState& settings) {
  const QString asr = settings.asrMethod == AsrMethod::hanafi ? QStringLiteral("Ḥanafī") : l.asrStandardShort();
  return calcMethodShortName(settings.calcMethod) + QStringLiteral(" · ") + asr;
}

void PrayerScreenModel::rebuild() {
  const SettingsStatePtr settings = read(settingsStateProvider);
  const QDateTime now = read(minuteTickProvider);
  const AppLocalizations l = AppLocalizations::of(this);
  const QLocale locale(l.languageCode());

  const std::optional<PrayerDay>& day = read(prayerDayProvider);
  _hasPlace.set(::hasPlace(*settings) && day.has_value());
  // An almanac heading: the weekday and the day in capitals where the script has them.
  _dateLine.set(locale.toUpper(formatDate(now, u"EEEE · d MMM", l.languageCode())));
  // Right to left in Arabic although the method's short name is Latin.
  _methodLabel_.set((l.languageCode() == u"ar" ? QString(QChar(0x200F)) : QString()) +
                    locale.toUpper(prayer_screen_detail::methodLabel(l, *settings)));
  if (!_hasPlace) {
    _placeText.set({});
    _nextLine.set({});
    _qiblaLabel.set({});
    _rows.set({});
    return;
  }
  const double lat = *settings->locationLat;
  const double lng = *settings->locationLng;
  _placeText.set(prayerPlaceText(settings->locationLabel, now.timeZoneAbbreviation()));
  // "295° NW". In Arabic the label reads right to left: the number with its unit kept together
  // (isolated) at the start, then the compass point.
  const double bearing = QiblaCalculator::bearing(lat, lng);
  if (l.languageCode() == u"ar") {
    // An embedding (LRE … PDF) rather than an isolate: elided text in Qt 6.4 loses the isolate.
    _qiblaLabel.set(QStringLiteral(u"\u200F\u202A") + l.number(qRound64(bearing)) + u'°' + QChar(0x202C) + u' ' +
                    compassPoint(l, bearing));
  } else {
    _qiblaLabel.set(bearingLabel(l, bearing));
  }

  const PrayerTimes& times = day->times;
  const auto next = times.next(now);
  _nextLine.set(locale.toUpper(l.nextShort() + QStringLiteral(" · ") + countdownText(l, now, next.second)));
  _rows.set(shownPrayerRows(l, times, now));
}
