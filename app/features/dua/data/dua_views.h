#pragma once

#include "app/features/dua/data/dua_collection.h"
#include "app/shared_ui/share_ayah.h"

#include <QString>

#include <string>
#include <vector>

class AppLocalizations;

// What the du'a screens show of the collection: the tiles' subtitles and grid, the rows' cut
// lines, and the search over every item.
namespace dua {

// The subtitle under a category's title ("Adhkār aṣ-ṣabāḥ" for "morning", the text of
// `dailyBedtime` for "sleep"); empty for any other id.
QString subtitleFor(const QString& categoryId, const AppLocalizations& l);

// The grid of category tiles for a width: two columns from 300 logical pixels (tiles as tall as
// the larger of (width − 10) / 2 / 1.3 and 30 + 88 × text scale), else one (30 + 80 × scale).
struct Grid {
  int columns = 1;
  double spacing = 10;
  double tileHeight = 0;
  friend bool operator==(const Grid&, const Grid&) = default;
};
Grid gridFor(double width, double textScale);

// A row's single line: a transliteration over 50 UTF-16 units shows its first 48 and "…", an
// Arabic text over 36 its first 34 and "…" (vowel marks count).
QString cutTransliteration(const QString& text);
QString cutArabic(const QString& text);

// The reader's rules for one item.
// The translation shown in a language: the Indonesian text for "id", none for "ar", else English.
QString translationFor(const DuaItem& item, const QString& language);
// An item with a target (repeat above 1) is done once the count reaches it; one without never is.
bool isDone(int repeat, int count);
// The evening reminder is offered when the last evening item reaches its count (at least 1).
bool offersEveningReminder(const QString& categoryId, bool lastItem, int count, int repeat);
// What is copied and shared: Arabic, transliteration, the translation, `duaReference` with the
// item's source, and no source label.
SharePayload payload(const DuaItem& item, const QString& language);

// The search over every item: its Arabic text holding the trimmed query as typed, or the folded
// "<category title> <trans> <en> <id> <source>" holding the folded query. The folded texts are made
// once per language.
class Search {
 public:
  struct Hit {
    int category = 0;
    int item = 0;
    friend bool operator==(const Hit&, const Hit&) = default;
  };
  Search() = default;
  Search(const DuaCategories& categories, const QString& language);
  // Every hit in collection order; none for a blank query.
  std::vector<Hit> find(const QString& query) const;

 private:
  struct Entry {
    Hit hit;
    QString arabic;
    std::string folded;
  };
  std::vector<Entry> _entries;
};

}  // namespace dua
