/*
 * Reduces a qibla bearing and a heading to the shorter turn between them, and words that turn for
 * the compass label.
 */
#include "app/features/qibla/data/qibla_turn.h"

#include "app/l10n/app_localizations.h"

#include <cmath>

namespace {

constexpr double kFacingLimit = 5.0;

int roundedDegrees(double x) { return static_cast<int>(std::round(x)); }

}  // namespace

QiblaTurn qiblaTurn(double qibla, double heading) {
  double d = std::fmod(qibla - heading, 360.0);
  // fmod keeps the sign of the difference: qibla 10 with heading 350 gives -340, which becomes 20,
  // a right turn.
  if (d < 0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  // A NaN or infinite input leaves d as NaN, which must not reach the integer cast.
  if (!std::isfinite(d) || std::abs(d) <= kFacingLimit) return {.facing = true};
  return {.facing = false, .degrees = roundedDegrees(std::abs(d)), .right = d > 0};
}

QString qiblaCompassLabel(const AppLocalizations& l, std::optional<double> heading, double qibla) {
  const int q = std::isfinite(qibla) ? roundedDegrees(std::fmod(qibla, 360.0)) : 0;
  if (!heading) return l.a11yQiblaBearing(q);
  const QiblaTurn turn = qiblaTurn(qibla, *heading);
  const QString text = turn.facing  ? l.qiblaFacing()
                       : turn.right ? l.qiblaTurnRight(turn.degrees)
                                    : l.qiblaTurnLeft(turn.degrees);
  return l.a11yQiblaCompass(q, text);
}
