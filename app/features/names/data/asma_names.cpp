/*
 * Turns the JSON asset of names into typed entries and shares the result as a future.
 * namesProvider calls all(), whose loader runs parse(), which checks the outer shape and passes
 * each list entry to fromJson(). Errors are exceptions all the way up, so a caller gets the
 * complete list or none.
 */
#include "app/features/names/data/asma_names.h"

#include "app/core/util/asset_once.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

QString textOf(const nlohmann::ordered_json& value, const char* key) {
  const auto it = value.find(key);
  if (it == value.end() || !it->is_string()) throw std::runtime_error(std::string("name: \"") + key + "\" is not text");
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

AsmaName AsmaName::fromJson(const nlohmann::ordered_json& value) {
  if (!value.is_object()) throw std::runtime_error("name: not an object");
  const auto n = value.find("n");
  if (n == value.end() || !n->is_number()) throw std::runtime_error("name: \"n\" is not a number");
  // The fraction goes first, so 7.9 reads as 7. The range test must come before the cast, since
  // converting a double that int can't hold is undefined behaviour.
  const double number = std::trunc(n->get<double>());
  if (!std::isfinite(number) || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    throw std::runtime_error("name: \"n\" is out of range");
  }
  return {.n = static_cast<int>(number),
          .ar = textOf(value, "ar"),
          .translit = textOf(value, "translit"),
          .en = textOf(value, "en"),
          .id = textOf(value, "id")};
}

std::vector<AsmaName> NamesRepository::parse(const QByteArray& json) {
  // The final false turns off the parser's own exceptions; bad input yields a discarded value,
  // tested next.
  const auto doc = nlohmann::ordered_json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
  if (doc.is_discarded()) throw std::runtime_error("names: not JSON");
  if (!doc.is_object()) throw std::runtime_error("names: not an object");
  const auto list = doc.find("names");
  if (list == doc.end() || !list->is_array()) throw std::runtime_error("names: no \"names\" list");
  std::vector<AsmaName> names;
  names.reserve(list->size());
  for (const auto& entry : *list) names.push_back(AsmaName::fromJson(entry));
  return names;
}

QFuture<std::vector<AsmaName>> NamesRepository::all() {
  // Static, so that calls share one loader.
  static AssetOnce<std::vector<AsmaName>> once(QStringLiteral("assets/content/99_names.json"), &NamesRepository::parse);
  return once.load();
}

Provider<QFuture<std::vector<AsmaName>>> namesProvider("names", [](Ref<QFuture<std::vector<AsmaName>>>&) {
  return NamesRepository::all();
});
