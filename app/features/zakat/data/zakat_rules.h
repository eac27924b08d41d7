#pragma once

#include "app/core/state/state_container.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

// The zakat calculator's numbers: the niṣāb prices the API server publishes in US dollars, and
// the rules that turn the screen's texts into amounts. Nothing here is stored.

// The niṣāb document of GET "/v1/nisab", as the calculator reads it. A field that is missing, of
// another type or not a finite number counts as missing.
struct NisabPrices {
  double goldUsd = 0;               // 85 g of gold; 0 when missing
  std::optional<double> silverUsd;  // 595 g of silver
  std::optional<QString> asOf;      // the moment of the prices (ISO 8601), as it came
  bool stale = false;               // true: the server's prices are not current

  // "CACHED" in the panel: stale prices, or no gold price.
  bool cached() const { return stale || goldUsd == 0; }
  bool operator==(const NisabPrices&) const = default;
};

// Answers beyond this size are refused (the document is a few hundred bytes).
inline constexpr qsizetype kNisabMaxAnswerBytes = 64 * 1024;

// The document in `body`, or nothing when it is not a JSON object (or nested past the limit).
std::optional<NisabPrices> readNisab(const QByteArray& body);

// GET `endpoint` on a client of its own, `limit` for the whole answer. Fails with "HTTP <code>"
// for any status but 200, with the network's error text, or with "nisab: not a JSON object".
QFuture<NisabPrices> fetchNisab(const QUrl& endpoint, std::chrono::milliseconds limit = std::chrono::seconds(8));

namespace zakat::detail {

// The prices of the API server; released when no screen follows it, so each visit fetches once,
// and fetched again when invalidated (the refresh and retry buttons).
extern Provider<QFuture<NisabPrices>> nisabProvider;

// A field's text as a number: every "," removed, then read as a real number; 0 when empty,
// unreadable ("1.2.3") or too large to be finite.
double num(const QString& text);
// "Rp" for rupiah ("IDR"), else "$".
QString sym(const QString& currency);
// The exchange rate's number with rupiah, else 1.
double idrMultiplier(const QString& currency, const QString& rateText);
// An amount after its symbol and a space, grouped in threes: "$ 1,234.50", "Rp 16,000" (rupiah
// without decimals).
QString money(const QString& symbol, double value);
// How old the prices are: "—" when `asOf` is missing, the text as it came when it is no moment,
// "never" before 2000, the relative age in `language` within a week, else the local date and time
// "MMM d, y · HH:mm" in English.
QString formatTs(const std::optional<QString>& asOf, const QDateTime& now, const QString& language);

}  // namespace zakat::detail
