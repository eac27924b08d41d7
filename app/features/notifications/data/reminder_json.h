#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// Reading the stored reminder choices: JSON text whose numbers keep the form they were written in.
// A number written without a fraction or an exponent stays an integer, also beyond 64 bits (it is
// then held as the nearest 64-bit integer, which any range clamps the same way); 2e1 and 12.0 stay
// fractions. Throws (std::exception) when the text is not JSON or nests deeper than the limit
// of documents from outside (kJsonNestingLimit).
nlohmann::ordered_json decodeReminderJson(const QString& text);

// A switch: true only for the JSON value true.
bool readReminderSwitch(const nlohmann::ordered_json& object, const char* key);
// Minutes: an integer member clamped to lowest..highest; anything else (missing, a fraction, an
// exponent, a text) gives `fallback`.
int readReminderMinutes(const nlohmann::ordered_json& object, const char* key, int fallback, int lowest, int highest);
