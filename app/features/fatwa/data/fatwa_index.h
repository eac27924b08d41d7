#pragma once

#include <QString>
#include <QUrl>

#include <vector>

// An index of fatwas of DSN-MUI, the national sharia council of the Indonesian council of
// scholars: number, Indonesian title and year. The full texts live on the council's web site.
struct FatwaEntry {
  QString number;
  QString title;
  QString year;
  friend bool operator==(const FatwaEntry&, const FatwaEntry&) = default;
};

// The 15 entries, newest first.
extern const std::vector<FatwaEntry> kFatwas;

// The entries whose number and title ("109/DSN-MUI/II/2017 Pembiayaan …") hold the query, in table
// order: folded as search_fold.h folds (so "109/DSN" finds 109dsnmui…), all of them for a blank
// query. A query that folds to nothing yet is not blank (Arabic, "///") is looked for as typed,
// ignoring case.
std::vector<FatwaEntry> filterFatwas(const QString& query);

// The look-up of an entry on the council's site: its root (the build setting
// TAVREL_DSN_MUI_URL) with "s" = number, a blank and the title, form-encoded.
QUrl fatwaLookupUrl(const FatwaEntry& entry);
