#pragma once

#include "app/domain/content_packs/content_manifest.h"
#include "app/domain/content_packs/pack_repository.h"

#include <QString>

#include <utility>
#include <vector>

class AppLocalizations;

// What the library shows of the catalogue: the filters, the groups by kind and each tile's words.
namespace library {

// The filter keys in the order of their chips.
inline constexpr const char* kFilters[] = {"all", "quran", "tafsir", "hadith", "dua", "other"};

// Whether a kind belongs to a filter ("quran": text, translations and audio; "other": fiqh,
// content and unknown kinds). An unknown key shows everything, as "all".
bool filterShows(const QString& filter, PackType type);
// The chip's label: the text `all`, `quran`, "Tafsir", `hadith`, `dua` or `more`.
QString filterLabel(const QString& filter, const AppLocalizations& l);

// The catalogue's entries that the filter shows, one group per kind, the groups in the order in
// which their kind first occurs and the entries in catalogue order.
std::vector<std::pair<PackType, std::vector<PackEntry>>> groups(const std::vector<PackEntry>& packs,
                                                                const QString& filter);

// A group's heading: the same English words in every language ("Qur'an text", "Reciters", ...).
QString heading(PackType type, const AppLocalizations& l);
// The kind's symbol, an icon name.
QString kindIcon(PackType type);

// The line under a tile's title: the advertised size in MB with one decimal, then "  ·  " and the
// licence when there is one.
QString subtitle(const PackEntry& entry, const QString& language = {});
// The number in the download ring: the whole percentage, fraction dropped, digits only.
QString ringPercent(double progress);
// The state as the tile's screen reader says it: "Not downloaded", "Downloading 42%", "Installed",
// "Update available", or the error.
QString accessibleState(const PackState& state, const AppLocalizations& l);
// The status's name for QML ("notDownloaded", "downloading", ...).
QString statusName(PackStatus status);

}  // namespace library
