#pragma once

#include "app/core/state/state_container.h"
#include "app/core/umm_al_qura/hijri_calendar.h"
#include "app/domain/quran/quran_text.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

// The rules of the home dashboard that need no screen: the layout for a width, the header's texts,
// the verse card's translation and the reading tiles' figures.

// One column below 900 pixels (760 wide), two columns from 900 on (1200 wide); whatever the width
// leaves beside the content is split into two equal margins.
struct HomeLayout {
  bool twoColumns = false;
  double contentWidth = 760;
  double sideMargin = 0;
  friend bool operator==(const HomeLayout&, const HomeLayout&) = default;
};
HomeLayout homeLayout(double width);

// The language the home speaks: the settings' language, or for "system" the interface's.
QString homeLanguage(const QString& localeSetting, const QString& interfaceLanguage);

// "السلام عليكم" in Arabic, the transliterated greeting in every other language.
QString homeGreeting(const QString& language);

// The header's kicker: "14 Ramadan · 1446" with the month named in the language (English for
// languages other than en, id and ar). A date outside the Hijri table (month 0) has no month
// name: "14 · 1446", or the day alone without a year.
QString homeHijriKicker(const HijriCalendar& hijri, const QString& language);

// The verse card's translation: Indonesian for "id", none for "ar", English otherwise.
QString verseTranslationFor(const Ayah& ayah, const QString& language);

// A surah number held to 1..114 (stored positions and goals are outside data).
int clampSurah(int surah);

// The juz read today from tenths: 13 → "1.3", 0 → "0.0".
QString goalJuzDoneText(int tenths);

// "just now", "5m ago", "1h ago", "6d ago", then the date ("yMMMd") in the language.
QString relativeReadTime(const QDateTime& moment, const QDateTime& now, const QString& language);

// The verse of the day, taken once per run when the home first reads it.
namespace home {
namespace detail {
extern Provider<QFuture<Ayah>> dailyVerseProvider;
}  // namespace detail
}  // namespace home
