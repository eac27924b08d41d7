#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

// The moment a local date and time of day names. QDateTime(date, time) is invalid when the wall
// clock skips that time (the hour lost when the clocks go forward) and an invalid moment compares
// false with everything. localAt moves such a time forward by the length of the skip, as the
// clocks themselves do: 00:30 on a day whose midnight jumps to 01:00 gives 01:30. A time in the
// repeated hour when the clocks go back is left to QDateTime (one of its two moments).
QDateTime localAt(QDate date, QTime time);                         // the device's local time
QDateTime localAt(QDate date, QTime time, const QTimeZone& zone);  // the given zone
