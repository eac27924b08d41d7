#pragma once

#include "app/core/hijri/hijri_service.h"

#include <QDateTime>
#include <QString>

#include <chrono>

// The two time formats of the mosque display and the home mosque board.
namespace board_format {

// "05:07": the skeleton "Hm" in English (United States), whatever the interface language.
namespace detail {
QString hm(const QDateTime& moment);
}  // namespace detail

// "09:05" under an hour, else "1:00:00" (hours unpadded); whole seconds, a negative duration
// reads as zero.
namespace detail {
QString countdown(std::chrono::milliseconds duration);
}  // namespace detail

// The date line of both boards: "14 Ramadan 1447  ·  Tuesday, June 10, 2026", the Hijri date of
// `now` then the Gregorian in `language`'s own words and order ("in" reads as "id"). A date
// outside the Hijri table gives the Gregorian alone.
QString dateLine(const QDateTime& now, const HijriService& hijri, const QString& language);

}  // namespace board_format
