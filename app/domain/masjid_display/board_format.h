#pragma once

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

}  // namespace board_format
