/*
 * Scans the text once, tracking the bracket depth and whether the position is inside a string, and
 * stops at the first opening bracket past the limit.
 */
#include "app/core/util/json_depth.h"

bool jsonNestingWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > limit) return false;
        break;
      case ']':
      case '}':
        // A stray closer must not take the count below zero, or later openers would be
        // undercounted.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return true;
}
