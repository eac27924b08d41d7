#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>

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

// The JSON form of a record of reminder choices, described once as its members in stored order:
// each a switch (a bool member) or minutes (an int member, 0..highest).
template <typename Record>
struct ReminderMember {
  const char* key;
  bool Record::*flag = nullptr;
  int Record::*minutes = nullptr;
  int highest = 0;
};

template <typename Record, std::size_t N>
nlohmann::ordered_json reminderToJson(const Record& record, const ReminderMember<Record> (&members)[N]) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& m : members) {
    if (m.flag) {
      json[m.key] = record.*(m.flag);
    } else {
      json[m.key] = record.*(m.minutes);
    }
  }
  return json;
}

// Never fails: a value that is not an object gives the defaults; a switch is on only for true; a
// number is taken only when written as an integer, then clamped; anything else keeps the default.
template <typename Record, std::size_t N>
Record reminderFromJson(const nlohmann::ordered_json& json, const ReminderMember<Record> (&members)[N]) {
  const Record defaults;
  Record record;
  for (const auto& m : members) {
    if (m.flag) {
      record.*(m.flag) = readReminderSwitch(json, m.key);
    } else {
      record.*(m.minutes) = readReminderMinutes(json, m.key, defaults.*(m.minutes), 0, m.highest);
    }
  }
  return record;
}
