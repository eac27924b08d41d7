#pragma once

#include <QString>

#include <optional>

#include "app/core/settings/settings_enums.h"

// The prayer calculation and Arabic script usual in a country, pre-filled by the first-run setup.
struct RegionalDefaults {
  CalcMethod calcMethod = CalcMethod::muslimWorldLeague;
  AsrMethod asrMethod = AsrMethod::standard;
  ArabicFont arabicFont = ArabicFont::uthmani;
  friend bool operator==(const RegionalDefaults&, const RegionalDefaults&) = default;
};

// The defaults of a two-letter country code (trimmed, any letter case); an unknown, blank or
// absent code gives Muslim World League, the standard Asr rule and the Uthmani script.
RegionalDefaults regionalDefaults(const std::optional<QString>& countryCode);
