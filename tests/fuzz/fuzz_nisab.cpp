// A niṣāb price answer ("/v1/nisab"): read or refused without fault, and what reads gives the
// panel's amounts and age.
#include "app/features/zakat/data/zakat_rules.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const std::optional<NisabPrices> prices = readNisab(fuzz::bytes(data, size));
  if (!prices) return 0;
  fuzz::check(std::isfinite(prices->goldUsd), "the gold price is a finite number");
  fuzz::check(!prices->silverUsd || std::isfinite(*prices->silverUsd), "the silver price is a finite number");
  (void)zakat::detail::money(QStringLiteral("Rp"), prices->goldUsd * 16000);
  (void)zakat::detail::money(QStringLiteral("$"), prices->silverUsd.value_or(0));
  (void)zakat::detail::formatTs(prices->asOf, QDateTime::currentDateTimeUtc(), QStringLiteral("en"));
  return 0;
}
