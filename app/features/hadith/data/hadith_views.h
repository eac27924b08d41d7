#pragma once

#include "app/domain/content_packs/content_manifest.h"
#include "app/domain/content_packs/pack_repository.h"
#include "app/features/hadith/data/hadith_book.h"
#include "app/shared_ui/share_ayah.h"

#include <QString>

#include <optional>

// What the hadith screens show of a catalogue entry, a pack's state and a hadith: the words of a
// collection's tile, the route of its book, and a card's chip, favourite and shared text.
namespace hadith {

// The data set the collections come from (a build setting): the name on the collections screen's
// chip and the host printed under a shared hadith.
QString dataSetName();
QString dataSetHost();

// The tile's title: the "en" title, else the pack id (in every language).
QString englishTitle(const PackEntry& entry);
// The line under it: the size in MB with one decimal, then " · " and the "ar" title when there
// is one.
QString sizeLine(const PackEntry& entry, const QString& language = {});
// A download's fraction as a whole percentage, rounded and limited to 0..100: 0.426 gives 43, and
// its text "43%".
int percent(double progress);
QString percentText(double progress);
// Whether a collection matches the search: the folded query within its English title, Arabic
// title and id (a blank query keeps all).
bool packMatches(const PackEntry& entry, const QString& query);
// "/hadith/<id>?title=<English title encoded for a query>".
QString bookRoute(const PackEntry& entry);

// The tile's end control: "pending" while its state is unknown, "progress" while it downloads,
// "menu" for an installed pack, else "download".
QString trailing(const std::optional<PackState>& state, bool busy);
// What a tap on the tile does: "open" an installed pack, "none" while it downloads, else
// "download" (also before the state is known, and for an update or an error).
QString tapAction(const std::optional<PackState>& state, bool busy);

// A card's citation chip: "<book title> <number>".
QString chipText(const QString& bookTitle, qint64 number);
// The favourite's reference "<pack id>/<number>" and label "<book title> #<number>".
inline const QString kFavoriteKind = QStringLiteral("hadith");
QString favoriteRef(const QString& packId, qint64 number);
QString favoriteLabel(const QString& bookTitle, qint64 number);
// The payload copied and shared from a card: Arabic, no transliteration, the Indonesian text,
// the reference line in `language` and the data set's host.
SharePayload payload(const HadithEntry& entry, const QString& bookTitle, const QString& language,
                     const QString& packId);

}  // namespace hadith
