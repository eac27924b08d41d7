/*
 * Tells 24-hour from 12-hour time formats and converts a 12-hour choice.
 */
#include "app/shared_ui/time_of_day.h"

#include <QLocale>

bool TimeOfDay::twentyFourHour() const {
  return usesTwentyFourHour(QLocale::system().timeFormat(QLocale::ShortFormat));
}

bool TimeOfDay::usesTwentyFourHour(const QString& timeFormat) {
  bool quoted = false;
  for (const QChar c : timeFormat) {
    if (c == QLatin1Char('\'')) {
      // Quoted letters are literal text, not a marker.
      quoted = !quoted;
    } else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A'))) {
      return false;
    }
  }
  return true;
}

// The remainder turns 12 into 0: 12 gives 0 or, afternoon, 12; 3 afternoon gives 15.
int TimeOfDay::fromTwelve(int hour12, bool afternoon) { return (hour12 % 12) + (afternoon ? 12 : 0); }
