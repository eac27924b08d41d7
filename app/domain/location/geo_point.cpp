/*
 * Formats positions for display and for the log. fallbackLocationLabel and isUnnamedLabel share
 * one prefix, so a label made by the first is recognised by the second even after it was saved.
 */
#include "app/domain/location/geo_point.h"

#include <QLocale>

#include <cmath>

Q_LOGGING_CATEGORY(lcLoc, "tavrel.loc", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTravel, "tavrel.travel", QtInfoMsg)

namespace {

// Changing this text would leave labels already saved with it unrecognised.
const QString kFallbackPrefix = QStringLiteral("Current location");

}  // namespace

QString GeoPoint::toString() const {
  return QStringLiteral("GeoPoint(") + QString::number(lat, 'g', QLocale::FloatingPointShortest) +
         QStringLiteral(", ") + QString::number(lng, 'g', QLocale::FloatingPointShortest) + u')';
}

QString fallbackLocationLabel(double lat, double lng) {
  return kFallbackPrefix + QStringLiteral(" · ") + QString::number(lat, 'f', 2) + QStringLiteral(", ") +
         QString::number(lng, 'f', 2);
}

bool isUnnamedLabel(const std::optional<QString>& label) { return label && label->startsWith(kFallbackPrefix); }

QString coarseCoordinate(double degrees) { return QString::number(degrees, 'f', 2); }
