#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// One text in English, Indonesian and Arabic; English is always there. Used by the history
// events and by the constant content tables.
struct L10n3 {
  QString en;
  std::optional<QString> id;
  std::optional<QString> ar;

  // The text of a language: that language's field when present, else English.
  QString text(const QString& language) const;

  // Reads {"en": ..., "id": ..., "ar": ...}: "en" must be text that is not blank; "id" and "ar"
  // count as absent when blank or not text. All three are trimmed. None when the value fails.
  static std::optional<L10n3> fromJson(const nlohmann::ordered_json& value);
  // The three texts of a constant table, written in UTF-8.
  static L10n3 fromUtf8(const char* en, const char* id, const char* ar);

  friend bool operator==(const L10n3&, const L10n3&) = default;
};
