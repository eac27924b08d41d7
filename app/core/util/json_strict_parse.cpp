#include "app/core/util/json_strict_parse.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Builds the document from the parser's events. Each open container is one frame; an object's
// members get a name index once it holds more than a few (a linear search is cheaper below that).
class StrictBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  StrictBuilder(Json& root, int depthLimit) : _root(root), _depthLimit(depthLimit) {}

  bool null() { return put(Json(nullptr)) != nullptr; }
  bool boolean(bool v) { return put(Json(v)) != nullptr; }
  bool number_integer(number_integer_t v) { return put(Json(v)) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return put(Json(v)) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return std::isfinite(v) && put(Json(v)) != nullptr; }
  bool string(string_t& v) { return put(Json(std::move(v))) != nullptr; }
  bool binary(binary_t&) { return false; }  // not part of JSON text

  bool start_object(std::size_t) { return open(Json::object()); }
  bool key(string_t& k) {
    _key = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  struct Frame {
    Json* value;
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;  // objects past kIndexFrom members
  };
  static constexpr std::size_t kIndexFrom = 8;

  bool open(Json container) {
    if (int(_frames.size()) >= _depthLimit) return false;
    Json* slot = put(std::move(container));
    if (!slot) return false;
    _frames.push_back({slot, nullptr});
    return true;
  }
  bool close() {
    _frames.pop_back();
    return true;
  }

  // Places a value at the current position and answers where it now lives. While a container is
  // open nothing is added to its parent, so the frames' pointers stay valid.
  Json* put(Json value) {
    if (_frames.empty()) {
      _root = std::move(value);
      return &_root;
    }
    Frame& top = _frames.back();
    if (top.value->is_array()) {
      auto& items = top.value->get_ref<Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    auto& members = top.value->get_ref<Json::object_t&>();
    if (top.index) {
      const auto [it, added] = top.index->try_emplace(_key, members.size());
      if (!added) return &((members.begin() + std::ptrdiff_t(it->second))->second = std::move(value));
    } else {
      for (auto& member : members) {
        if (member.first == _key) return &(member.second = std::move(value));
      }
      if (members.size() >= kIndexFrom) {
        top.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t i = 0; i < members.size(); ++i)
          top.index->emplace((members.begin() + std::ptrdiff_t(i))->first, i);
        top.index->emplace(_key, members.size());
      }
    }
    members.emplace_back(std::move(_key), std::move(value));
    return &members.back().second;
  }

  Json& _root;
  int _depthLimit;
  std::vector<Frame> _frames;
  string_t _key;
};

}  // namespace

std::optional<nlohmann::ordered_json> parseJsonStrict(std::string_view text, int depthLimit) {
  // The parser reads a NUL byte as the end of its input; JSON text never holds one.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  Json root;
  StrictBuilder builder(root, depthLimit);
  if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true)) return std::nullopt;
  return root;
}
