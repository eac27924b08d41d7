#pragma once

#include "app/core/util/json_depth.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// Parses untrusted JSON text (a file the user picked, text stored inside it) into an ordered_json,
// which keeps member order and tells 9 from 9.0. Nothing is answered, instead of a document, when
//   - the bytes are not UTF-8 (malformed sequences included) or not one JSON value (RFC 8259: no
//     byte order mark, no NUL byte, no comments);
//   - arrays and objects nest deeper than `depthLimit`: the parse stops at the first level too
//     deep, so no deep tree is ever built;
//   - a number does not fit a double (1e400): JSON has no infinity.
// A member name given twice keeps its first place and its last value. Members are indexed while
// an object is built, so an object with a great many members parses in linear time.
std::optional<nlohmann::ordered_json> parseJsonStrict(std::string_view text, int depthLimit = kJsonNestingLimit);
