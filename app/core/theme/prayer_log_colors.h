#pragma once

#include "app/core/prayer_log/prayer_status.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QStringView>

#include <optional>

// The colours of the prayer statuses, one set per theme brightness: the status dot draws with
// them and the screens colour status texts with text(). Every filled disc keeps at least 3:1
// against the theme's canvas (the grey of "missed" and the light gold of "in congregation" are
// the nearest such shades of the design's colours).
struct PrayerLogColors {
  Q_GADGET
  Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
  Q_PROPERTY(QColor jamaahFill MEMBER jamaahFill CONSTANT)
  Q_PROPERTY(QColor jamaahText MEMBER jamaahText CONSTANT)
  Q_PROPERTY(QColor missedFill MEMBER missedFill CONSTANT)
  Q_PROPERTY(QColor mark MEMBER mark CONSTANT)
  Q_PROPERTY(QColor muted MEMBER muted CONSTANT)

 public:
  QColor accent;      // on-time disc, prayed ring and tick; text of on time and prayed
  QColor jamaahFill;  // in-congregation disc
  QColor jamaahText;  // text of in congregation
  QColor missedFill;  // missed disc (drawn at 90 % opacity)
  QColor mark;        // tick or dash on a filled disc
  QColor muted;       // rings of a prayer not logged; text of missed and not logged

  static const PrayerLogColors& dark();
  static const PrayerLogColors& light();
  static const PrayerLogColors& of(bool darkTheme) { return darkTheme ? dark() : light(); }
  QColor text(PrayerStatus status) const;
  // Washes of a status's colour: a status pill at rest or under the pointer, its outline, and the
  // chosen option of the log sheet. The status's text stays readable on each.
  QColor pillFill(PrayerStatus status, bool hovered) const;
  QColor pillOutline(PrayerStatus status) const;
  QColor chosenFill(PrayerStatus status) const;
  bool operator==(const PrayerLogColors&) const = default;
};

// Whether a prayer's time has come: true without times; "fajr", "dhuhr", "asr" and "maghrib" pick
// their own time and every other name picks Isha; due when that time is not later than now.
// Times is the day's prayer times (members fajr, dhuhr, asr, maghrib, isha as local QDateTime).
template <typename Times>
bool isPrayerDue(const std::optional<Times>& times, QStringView prayer, const QDateTime& now) {
  if (!times) return true;
  const QDateTime* at = &times->isha;
  if (prayer == u"fajr") {
    at = &times->fajr;
  } else if (prayer == u"dhuhr") {
    at = &times->dhuhr;
  } else if (prayer == u"asr") {
    at = &times->asr;
  } else if (prayer == u"maghrib") {
    at = &times->maghrib;
  }
  return *at <= now;
}

template <typename Times>
bool isPrayerDue(const std::optional<Times>& times, QStringView prayer) {
  return isPrayerDue(times, prayer, QDateTime::currentDateTime());
}
