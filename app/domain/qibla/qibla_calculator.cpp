/*
 * Computes the direction and great-circle distance from a place to the Kaaba, and formats a
 * bearing as text. Inputs are in degrees and are converted to radians for the trigonometry;
 * bearings come back in degrees clockwise from north. The label joins the rounded number to the
 * compass point found for the unrounded bearing.
 */
#include "app/domain/qibla/qibla_calculator.h"

#include "app/l10n/app_localizations.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kKaabaLat = 21.4225;
constexpr double kKaabaLng = 39.8262;
constexpr double kEarthRadiusKm = 6371.0;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// x modulo m, never negative.
double positiveMod(double x, double m) {
  // std::fmod keeps the sign of x, so -90 modulo 360 gives -90 here and 270 after m is added.
  const double r = std::fmod(x, m);
  return r < 0 ? r + m : r;
}

}  // namespace

double QiblaCalculator::bearing(double latitude, double longitude) {
  const double phi = radians(latitude);
  const double phiK = radians(kKaabaLat);
  const double dLambda = radians(kKaabaLng - longitude);
  const double y = std::sin(dLambda) * std::cos(phiK);
  const double x = std::cos(phi) * std::sin(phiK) - std::sin(phi) * std::cos(phiK) * std::cos(dLambda);
  const double theta = std::atan2(y, x) * 180.0 / std::numbers::pi;
  // atan2 gives -180 to 180 degrees; a westward -90 becomes 270.
  const double result = positiveMod(theta + 360.0, 360.0);
  return result >= 360.0 ? 0.0 : result;
}

double QiblaCalculator::distanceKm(double latitude, double longitude) {
  const double sLat = std::sin(radians(kKaabaLat - latitude) / 2);
  const double sLng = std::sin(radians(kKaabaLng - longitude) / 2);
  // The haversine formula, which stays accurate for short distances where an arccosine form loses
  // digits.
  const double a = sLat * sLat + std::cos(radians(latitude)) * std::cos(radians(kKaabaLat)) * sLng * sLng;
  return 2 * kEarthRadiusKm * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

QString compassPoint(const AppLocalizations& l, double bearing) {
  const QStringList names = l.compassPoints();
  if (names.size() != 8 || !std::isfinite(bearing)) return {};
  // Adding 22.5 centres each 45-degree sector on its point. For 350, 372.5 / 45 floors to 8, and
  // modulo 8 wraps that to index 0, as for a bearing of 0.
  const int index = int(positiveMod(std::floor((positiveMod(bearing, 360.0) + 22.5) / 45.0), 8.0));
  return names.at(index);
}

QString bearingLabel(const AppLocalizations& l, double bearing) {
  if (!std::isfinite(bearing)) return {};
  QString point = compassPoint(l, bearing);
  // These characters isolate the Arabic name's text direction, so it does not reorder the number
  // and degree sign beside it.
  if (l.languageCode() == u"ar") point = QChar(0x2068) + point + QChar(0x2069);
  // std::round halves away from zero; adding +0.0 turns a rounded -0 into 0, and the text form
  // takes any finite value (an integer cast would overflow beyond 2^63).
  return l.digits(QString::number(std::round(bearing) + 0.0, 'f', 0)) + QStringLiteral("° ") + point;
}
