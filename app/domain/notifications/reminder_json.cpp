/*
 * Parses the text of stored reminder settings and reads single members from the result. Bad text
 * raises an exception in decodeReminderJson; after that the readers are lenient, answering a
 * missing or mistyped member with false or the fallback and clamping integers into range.
 */
#include "app/domain/notifications/reminder_json.h"

#include "app/core/util/json_depth.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// The standard document builder, except that an integer too long for 64 bits (which the parser
// hands over as a floating-point number) is kept as the 64-bit integer nearest to it.
class IntegerKeepingBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  // The second argument makes parse errors throw, so decodeReminderJson need not check the
  // parser's result.
  explicit IntegerKeepingBuilder(Json& root) : json_sax_dom_parser(root, true) {}

  // This hides the base method instead of overriding it; it takes effect because sax_parse is a
  // template that calls the builder by its own type.
  bool number_float(Json::number_float_t value, const std::string& written) {
    // A number without a point or exponent was written as an integer. Twenty nines become the
    // largest unsigned value, which readReminderMinutes then clamps to the upper limit instead of
    // using the fallback.
    if (written.find_first_of(".eE") == std::string::npos) {
      if (!written.empty() && written.front() == '-') {
        return number_integer(std::numeric_limits<std::int64_t>::min());
      }
      return number_unsigned(std::numeric_limits<std::uint64_t>::max());
    }
    return json_sax_dom_parser::number_float(value, written);
  }
};

}  // namespace

Json decodeReminderJson(const QString& text) {
  Json root;
  IntegerKeepingBuilder builder(root);
  const std::string utf8 = text.toStdString();
  // The depth is checked before parsing, so no deeply nested tree is ever built.
  if (!jsonNestingWithin(utf8)) throw std::invalid_argument("nested too deeply");
  Json::sax_parse(utf8, &builder);
  return root;
}

bool readReminderSwitch(const Json& object, const char* key) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  // The number 1 and the string "true" both read as false.
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

int readReminderMinutes(const Json& object, const char* key, int fallback, int lowest, int highest) {
  if (!object.is_object()) return fallback;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return fallback;
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    // The comparison is made in 64 bits before narrowing: 4294967326 cast to int first could pass
    // for 30. The highest value must not be negative.
    return v > static_cast<std::uint64_t>(highest) ? highest : std::max(lowest, static_cast<int>(v));
  }
  // Negative numbers arrive here: with a lowest of 0, -5 gives 0.
  return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), lowest, highest));
}
