/*
 * Turns a width, a language code, a Hijri date or a stored reading figure into what the home
 * shows. The caller resolves the language once with homeLanguage and passes the result on, because
 * the other texts compare it with bare codes such as "ar" and "id". The functions keep no state;
 * the one shared object is the verse provider at the end.
 */
#include "app/features/dashboard/data/home_rules.h"

#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/number_format.h"
#include "app/core/time/relative_time.h"
#include "app/domain/history/history_event.h"

#include <algorithm>

HomeLayout homeLayout(double width) {
  HomeLayout layout;
  layout.twoColumns = width >= 900;
  layout.contentWidth = layout.twoColumns ? 1200 : 760;
  // At 1400 each margin is 100. At 1000 the content is already 1200 wide, so the margin is held at
  // 0 instead of becoming -100.
  layout.sideMargin = width > layout.contentWidth ? (width - layout.contentWidth) / 2 : 0;
  return layout;
}

QString homeLanguage(const QString& localeSetting, const QString& interfaceLanguage) {
  if (localeSetting.isEmpty() || localeSetting == u"system") return interfaceLanguage;
  // "in" is the older code for Indonesian; verseTranslationFor knows just "id", so without this
  // step the verse would appear in English.
  return localeSetting == u"in" ? QStringLiteral("id") : localeSetting;
}

QString homeGreeting(const QString& language) {
  return language == u"ar" ? QStringLiteral("السلام عليكم") : QStringLiteral("Assalāmu ʿalaykum");
}

QString homeHijriKicker(const HijriCalendar& hijri, const QString& language) {
  QString text = formatCount(hijri.hijriDay, language);
  if (hijri.hMonth >= 1 && hijri.hMonth <= 12) text += u' ' + hijriMonthName(hijri.hMonth, language);
  if (hijri.hYear > 0) text += QStringLiteral(" · ") + formatCount(hijri.hYear, language);
  return text;
}

QString verseTranslationFor(const Ayah& ayah, const QString& language) {
  if (language == u"ar") return {};
  return language == u"id" ? ayah.translationId : ayah.translationEn;
}

int clampSurah(int surah) { return std::clamp(surah, 1, 114); }

QString goalJuzDoneText(int tenths) {
  // Division and remainder both keep the sign, so -13 would print as "-1.-3"; raising it to 0
  // first gives "0.0".
  tenths = std::max(tenths, 0);
  return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

QString relativeReadTime(const QDateTime& moment, const QDateTime& now, const QString& language) {
  if (!moment.isValid()) return {};
  const QString text = relativeAgeText(moment, now, language);
  // An empty age text is the signal to show the date, converted to local time so that the day is
  // the user's own.
  return text.isEmpty() ? formatDate(moment.toLocalTime(), u"yMMMd", language) : text;
}

namespace home {
// The value is the future, not the verse, so a reader has to follow it to get the result or the
// failure.
Provider<QFuture<Ayah>> detail::dailyVerseProvider("dailyVerse", [](Ref<QFuture<Ayah>>& ref) {
  return QuranText::dailyVerse(readClock(ref.read(clockProvider)));
});
}
