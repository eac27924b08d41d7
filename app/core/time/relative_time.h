#pragma once

#include <QDateTime>
#include <QString>

// How long ago a moment was, in the short words of the interface: "just now" under a minute (a
// moment in the future included), then whole minutes, hours and days ("5m ago", "3h ago",
// "6d ago"). From seven days on there is no relative form: callers show a date instead.
struct RelativeAge {
  QString key;  // the text's key ("relTimeMinutesAgo"), empty from seven days on
  qint64 n = 0;
  bool operator==(const RelativeAge&) const = default;
};
RelativeAge relativeAge(const QDateTime& moment, const QDateTime& now);

// The relative text in `language` ("5m ago", "5m lalu"), or an empty text from seven days on.
QString relativeAgeText(const QDateTime& moment, const QDateTime& now, const QString& language);
