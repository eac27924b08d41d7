/*
 * Builds three-language texts from JSON or constants and picks one by language code, using English
 * where a translation is absent.
 */
#include "app/l10n/l10n3.h"

namespace {
std::optional<QString> trimmedText(const nlohmann::ordered_json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  QString s = QString::fromStdString(it->get<std::string>()).trimmed();
  if (s.isEmpty()) return std::nullopt;
  return s;
}
}  // namespace

QString L10n3::text(const QString& language) const {
  if (language == QLatin1String("id") && id) return *id;
  if (language == QLatin1String("ar") && ar) return *ar;
  return en;
}

std::optional<L10n3> L10n3::fromJson(const nlohmann::ordered_json& value) {
  if (!value.is_object()) return std::nullopt;
  auto en = trimmedText(value, "en");
  if (!en) return std::nullopt;
  // Only English is required: {"en": " Hi ", "id": " "} gives en "Hi" and no id, so text("id")
  // returns "Hi".
  return L10n3{*en, trimmedText(value, "id"), trimmedText(value, "ar")};
}

// Both optionals are filled here, so an empty translation is returned as empty text, not as
// English.
L10n3 L10n3::fromUtf8(const char* en, const char* id, const char* ar) {
  return {QString::fromUtf8(en), QString::fromUtf8(id), QString::fromUtf8(ar)};
}
