#pragma once

#include "app/l10n/l10n3.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// Events of Islamic history on a Hijri day, read from the server's history document.

struct HistorySource {
  QString title;               // trimmed, never blank
  std::optional<QString> ref;  // the place within that source, as given
  friend bool operator==(const HistorySource&, const HistorySource&) = default;
};

struct HistoryEvent {
  QString id;
  int m = 0;       // Hijri month 1..12
  int d = 0;       // Hijri day 1..30
  int yearAH = 0;  // never 0; negative before the Hijra
  L10n3 title;
  L10n3 summary;
  std::vector<HistorySource> sources;  // never empty
  std::optional<L10n3> dateNote;
  std::optional<QString> link;  // an in-app location that `isInAppLink` accepts
  friend bool operator==(const HistoryEvent&, const HistoryEvent&) = default;
};

using HistoryEvents = std::vector<HistoryEvent>;

// The events of a history document ({"version": 1, "events": [...]}), in document order. Events
// that fail the checks are skipped; of events sharing an id, the first wins. No document, another
// version or no events array give an empty list.
HistoryEvents parseHistory(const std::optional<nlohmann::ordered_json>& document);

// The events of a Hijri month and day, by year ascending.
HistoryEvents eventsOn(const HistoryEvents& events, int month, int day);

// The name of a Hijri month 1..12 in "en", "id" or "ar" (other languages: English).
QString hijriMonthName(int month, const QString& language);

// "2 AH", "13 BH"; Indonesian "H"/"SH"; Arabic digits and "هـ"/"ق.هـ".
QString historyYearLabel(const HistoryEvent& event, const QString& language);
// "17 Ramaḍān 2 AH"
QString historyDateLabel(const HistoryEvent& event, const QString& language);
