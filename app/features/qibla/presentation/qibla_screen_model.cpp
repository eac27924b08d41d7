#include "app/features/qibla/presentation/qibla_screen_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/domain/location/geo_point.h"
#include "app/domain/qibla/qibla_calculator.h"
#include "app/features/qibla/data/qibla_turn.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"

#include <QLocale>

#include <cmath>

QiblaScreenModel::QiblaScreenModel(QObject* parent) : ViewModel(parent) { start(); }

QiblaScreenModel::QiblaScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  start();
}

void QiblaScreenModel::start() {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &QiblaScreenModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider);
}

void QiblaScreenModel::rebuild() {
  const SettingsStatePtr s = read(settingsStateProvider);
  const AppLocalizations l = AppLocalizations::of(this);
  // A stored coordinate that is not a position on earth counts as no place.
  const bool hasPlace = s->hasPlace();
  _hasPlace.set(hasPlace);
  if (hasPlace) {
    const double bearing = QiblaCalculator::bearing(*s->locationLat, *s->locationLng);
    _bearing.set(bearing);
    const double km = QiblaCalculator::distanceKm(*s->locationLat, *s->locationLng);
    // In Arabic the label reads right to left from its number: a right-to-left mark first, as the
    // number and the isolated point alone leave the paragraph left to right.
    const QString rtl = l.languageCode() == u"ar" ? QString(QChar(0x200F)) : QString();
    _bearingText.set(rtl + bearingLabel(l, bearing));
    _headingText.set(rtl + bearingLabel(l, 0));
    _distanceText.set(QLocale(l.languageCode()).toUpper(l.qiblaKmToMakkah(l.number(std::llround(km)))));
    _placeLabel.set(s->locationLabel.value_or(QString()));
    _compassLabel.set(qiblaCompassLabel(l, std::nullopt, bearing));
  } else {
    _bearing.set(0);
    _bearingText.set({});
    _headingText.set({});
    _distanceText.set({});
    _placeLabel.set({});
    _compassLabel.set({});
  }
}
