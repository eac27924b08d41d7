#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringView>

// Dates and times by skeleton or pattern, with the month and day names, the order and the digits
// of a language.
//
// `format` is either a skeleton, one of the standard names such as "yMMMM", "MMMMEEEEd", "yMMMd" or
// "Hm" (the fields wanted; the language decides their order, words and separators: "yMMMM" is
// "December 2026" in English, "Desember 2026" in Indonesian), or else a pattern whose letters are
// read as they stand ("EEEE · d MMM", "EEE d", "yyyy-MM-dd"; text in single quotes is literal).
// Pattern letters are those of Unicode date patterns: y, M and L (month; 3 letters short name, 4
// the full name), d, E and c (weekday; 1 to 3 short, 4 full, 5 narrow), a, H, h, k, K, m, s.
//
// `language` is a language code or tag ("en", "id", "ar", "en_GB"); an empty one formats in
// English (United States), whatever the interface language: "Hm" gives 04:38 and "yyyy-MM-dd" keys
// keep ASCII digits. With a language, the language's own digits are used (Arabic-Indic for "ar").
// The moment is formatted in its own time zone (a local moment on the local clock).
QString formatDate(const QDateTime& moment, QStringView format, const QString& language = {});
QString formatDate(QDate date, QStringView format, const QString& language = {});

// A clock time as the screens show it, "04:44": 24 hours, two digits each, a colon in every
// language (Indonesian's own pattern would write "04.44"), in the language's digits ("٠٤:٤٤" in
// "ar"). Without a language, ASCII digits.
QString formatClock(const QDateTime& moment, const QString& language);

// The pattern a skeleton stands for in a language ("MMMMEEEEd" in "id": "EEEE, d MMMM"), or the
// format itself when it is a pattern.
QString datePatternFor(QStringView format, const QString& language = {});

// QML: DateFormat.format(moment, "EEEE · d MMM") in English (United States), and
// DateFormat.format(moment, "yMMMM", L10n.language) in a language; L10n.date(moment, "yMMMM") formats
// in the interface language and follows it when it changes. A calendar day that comes from C++ as a
// QDate goes to formatDay / L10n.day: QML turns a QDate into a JS Date at midnight UTC, which is
// still the day before west of Greenwich, while a QDate parameter takes the day back intact.
class DateFormat : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  static DateFormat* create(QQmlEngine*, QJSEngine*);
  Q_INVOKABLE QString format(const QDateTime& moment, const QString& format, const QString& language = {}) const;
  Q_INVOKABLE QString formatDay(QDate day, const QString& format, const QString& language = {}) const;

 private:
  explicit DateFormat(QObject* parent = nullptr) : QObject(parent) {}
};
