#pragma once

// A server document as the cache accepts it: UTF-8, nested within the limit, a JSON object.
#include "app/core/util/json_depth.h"

#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace fuzz {
inline std::optional<nlohmann::ordered_json> acceptedDocument(const QByteArray& body) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  (void)utf8.decode(body);
  if (utf8.hasError()) return std::nullopt;
  if (!jsonNestingWithin(std::string_view(body.constData(), size_t(body.size())))) return std::nullopt;
  auto value = nlohmann::ordered_json::parse(body.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}
}  // namespace fuzz
