/*
 * Formats dates in two stages. A format found in the skeleton list is turned into a pattern for
 * the language through ICU, and other formats are taken as patterns unchanged; a renderer then
 * walks the pattern and writes each field with QLocale's names and digits. The clock, calendar day
 * and QML entry points all end in the formatDate overload that takes a QDateTime. The pattern
 * cache is the one piece of mutable shared state, and a mutex guards it.
 */
#include "app/core/time/date_format.h"

#include "app/core/util/diag.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <unicode/udatpg.h>
#include <unicode/uloc.h>

#include <memory>

Q_LOGGING_CATEGORY(lcDateFormat, "tavrel.dateformat")

namespace {

// The standard skeleton names. Anything else is a pattern: "EEE d" shows the weekday before the
// day in every language, while a skeleton would let the language choose.
const QSet<QString>& skeletonNames() {
  static const QSet<QString> names = [] {
    QSet<QString> set;
    for (const char* name :
         {"d",      "E",          "EEEE",      "LLL", "LLLL", "M",   "Md",   "MEd",  "MMM",   "MMMd",   "MMMEd",
          "MMMM",   "MMMMd",      "MMMMEEEEd", "y",   "yM",   "yMd", "yMEd", "yMMM", "yMMMd", "yMMMEd", "yMMMM",
          "yMMMMd", "yMMMMEEEEd", "H",         "Hm",  "Hms",  "j",   "jm",   "jms",  "m",     "ms",     "s"}) {
      set.insert(QString::fromLatin1(name));
    }
    return set;
  }();
  return names;
}

// ICU, QLocale and the cache key all get this one spelling: "en-GB" becomes "en_GB" and "in-ID"
// becomes "id_ID". The underscore in the prefix test keeps longer codes that merely begin with
// "in" untouched.
QString localeTag(const QString& language) {
  if (language.isEmpty()) return QStringLiteral("en_US");
  QString tag = language;
  tag.replace(u'-', u'_');
  if (tag.compare(u"in", Qt::CaseInsensitive) == 0 || tag.startsWith(u"in_", Qt::CaseInsensitive)) {
    tag.replace(0, 2, QStringLiteral("id"));  // the legacy code of Indonesian
  }
  return tag;
}

struct GeneratorDeleter {
  void operator()(UDateTimePatternGenerator* g) const { udatpg_close(g); }
};

// ICU's pattern generator: the best pattern of a skeleton for a locale, cached per pair.
QString bestPattern(const QString& tag, const QString& skeleton) {
  static QMutex mutex;
  static QHash<QString, QString> cache;
  const QString key = tag + u'|' + skeleton;
  // Held until return, so two threads asking for the same pair build one generator, and the result
  // is copied out before the lock is released.
  QMutexLocker lock(&mutex);
  if (const auto it = cache.constFind(key); it != cache.cend()) return *it;

  // The fields are Gregorian whatever calendar the region prefers.
  const QByteArray icuLocale = tag.toLatin1() + "@calendar=gregorian";
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UDateTimePatternGenerator, GeneratorDeleter> generator(udatpg_open(icuLocale.constData(), &status));
  // If either ICU call fails, the skeleton itself is cached and later rendered as a pattern:
  // "yMMMd" would give "2026Dec5" in English. The failure is logged once per pair, since later
  // calls hit the cache.
  QString pattern = skeleton;
  if (U_FAILURE(status)) {
    diag(lcDateFormat(), "pattern generator failed", QString::fromLatin1(u_errorName(status)));
  } else {
    UChar out[128];
    const auto* in = reinterpret_cast<const UChar*>(skeleton.utf16());
    // A result longer than the buffer sets a failure status, so on success the length fits in it.
    // The length is passed on explicitly, so no terminator is needed.
    const int32_t length = udatpg_getBestPattern(generator.get(), in, int32_t(skeleton.size()), out, 128, &status);
    if (U_FAILURE(status)) {
      diag(lcDateFormat(), "best pattern failed",
           skeleton + QStringLiteral(": ") + QString::fromLatin1(u_errorName(status)));
    } else {
      pattern = QString(reinterpret_cast<const QChar*>(out), length);
    }
  }
  cache.insert(key, pattern);
  return pattern;
}

// ASCII letters only: other scripts' letters in a pattern are copied as literal text, and the
// toLatin1 call in render loses nothing.
bool isPatternLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

class Renderer {
 public:
  Renderer(const QDateTime& moment, const QLocale& locale)
      : _date(moment.date()), _time(moment.time()), _locale(locale) {
    // Without this a year would be grouped like any other number, "2,026" in English.
    _locale.setNumberOptions(QLocale::OmitGroupSeparator);
  }

  QString render(QStringView pattern) const {
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
      const QChar c = pattern[i];
      if (c == u'\'') {
        i = quoted(pattern, i, out);
      } else if (isPatternLetter(c)) {
        // A run of one letter is a single field and its length selects the form: "yyyy-MM-dd"
        // gives runs of 4, 2 and 2 with the hyphens copied between them.
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        field(c.toLatin1(), int(n), out);
        i += n;
      } else {
        out += c;
        ++i;
      }
    }
    return out;
  }

 private:
  // Text in single quotes is literal; two single quotes stand for one.
  static qsizetype quoted(QStringView pattern, qsizetype i, QString& out) {
    if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
      out += u'\'';
      return i + 2;
    }
    ++i;
    // Returns the index after the closing quote. A doubled quote inside does not close the text,
    // so 'o''clock' gives o'clock; without a closing quote the rest of the pattern is literal.
    while (i < pattern.size()) {
      if (pattern[i] == u'\'') {
        if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
          out += u'\'';
          i += 2;
          continue;
        }
        return i + 1;
      }
      out += pattern[i++];
    }
    return i;
  }

  QString number(int value, int width) const {
    QString digits = _locale.toString(value);
    // The zero digit is a string because some scripts need two UTF-16 units per digit, so the
    // width is scaled by its size.
    const QString zero = _locale.zeroDigit();
    while (digits.size() < width * zero.size()) digits.prepend(zero);
    return digits;
  }

  static QLocale::FormatType nameForm(int n) {
    return n >= 5 ? QLocale::NarrowFormat : n == 4 ? QLocale::LongFormat : QLocale::ShortFormat;
  }

  void field(char letter, int n, QString& out) const {
    switch (letter) {
      // Two letters keep the last two digits, so 2009 gives "09"; other counts are a minimum width
      // and never cut the year.
      case 'y': out += n == 2 ? number(_date.year() % 100, 2) : number(_date.year(), n); return;
      case 'M':
      case 'L':
        if (n <= 2) {
          out += number(_date.month(), n);
        } else if (letter == 'M') {
          // M takes the form used beside a day and L the standalone form; they differ in languages
          // such as Russian, "декабря" against "декабрь".
          out += _locale.monthName(_date.month(), nameForm(n));
        } else {
          out += _locale.standaloneMonthName(_date.month(), nameForm(n));
        }
        return;
      case 'd': out += number(_date.day(), n); return;
      case 'E': out += _locale.dayName(_date.dayOfWeek(), nameForm(n)); return;
      // One or two letters give a number, from 1 for Monday to 7 for Sunday in every language.
      case 'c':
        out += n <= 2 ? number(_date.dayOfWeek(), n) : _locale.standaloneDayName(_date.dayOfWeek(), nameForm(n));
        return;
      case 'a': out += _time.hour() < 12 ? _locale.amText() : _locale.pmText(); return;
      // The four hour letters part at midnight and noon: for hour 0, H gives 0, k 24, h 12 and K
      // 0; for hour 12 they give 12, 12, 12 and 0.
      case 'H': out += number(_time.hour(), n); return;
      case 'k': out += number(_time.hour() == 0 ? 24 : _time.hour(), n); return;
      case 'h': out += number(_time.hour() % 12 == 0 ? 12 : _time.hour() % 12, n); return;
      case 'K': out += number(_time.hour() % 12, n); return;
      case 'm': out += number(_time.minute(), n); return;
      case 's': out += number(_time.second(), n); return;
      default:
        // Eras, quarters, weeks and zones are not shown anywhere; leave the letters as they are.
        out += QString(n, QChar::fromLatin1(letter));
        return;
    }
  }

  QDate _date;
  QTime _time;
  QLocale _locale;
};

}  // namespace

QString datePatternFor(QStringView format, const QString& language) {
  const QString f = format.toString();
  // The match is exact and case-sensitive, so "Hm" goes to ICU while "HH:mm" comes back as it is.
  if (!skeletonNames().contains(f)) return f;
  return bestPattern(localeTag(language), f);
}

QString formatDate(const QDateTime& moment, QStringView format, const QString& language) {
  if (!moment.isValid()) return {};
  const QString tag = localeTag(language);
  return Renderer(moment, QLocale(tag)).render(datePatternFor(format, language));
}

QString formatClock(const QDateTime& moment, const QString& language) { return formatDate(moment, u"HH:mm", language); }

QString formatDate(QDate date, QStringView format, const QString& language) {
  if (!date.isValid()) return {};
  // The renderer reads the date without converting zones, so the day stays intact; time letters in
  // the format would show 12:00.
  return formatDate(QDateTime(date, QTime(12, 0), Qt::UTC), format, language);
}

// The constructor is private, so the QML engine obtains the singleton here and takes ownership of
// it.
DateFormat* DateFormat::create(QQmlEngine*, QJSEngine*) { return new DateFormat(); }

QString DateFormat::format(const QDateTime& moment, const QString& format, const QString& language) const {
  return formatDate(moment, format, language);
}

QString DateFormat::formatDay(QDate day, const QString& format, const QString& language) const {
  return formatDate(day, format, language);
}
