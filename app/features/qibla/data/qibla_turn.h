#pragma once

#include <QString>

#include <optional>

class AppLocalizations;

// Which way to turn from a heading to face the qibla, both in degrees clockwise from north.
struct QiblaTurn {
  bool facing = false;  // within 5 degrees either way (5 itself counts as facing)
  int degrees = 0;      // the turn, rounded (halves away from zero); 0 when facing
  bool right = false;   // clockwise

  bool operator==(const QiblaTurn&) const = default;
};

// The signed difference qibla - heading brought into (-180, 180]; |d| <= 5 is facing, otherwise
// |d| rounded, right when d > 0. Any finite values are accepted.
QiblaTurn qiblaTurn(double qibla, double heading);

// The screen-reader text of the compass dial: without a heading "Qibla 295° from north", with one
// "Qibla 295°. Turn right 6°" (or "You are facing the Qibla").
QString qiblaCompassLabel(const AppLocalizations& l, std::optional<double> heading, double qibla);
