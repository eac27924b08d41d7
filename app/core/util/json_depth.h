#pragma once

#include <string_view>

// Documents from outside (server answers, stored copies of them, the preferences file) are refused
// when arrays and objects nest deeper than this: every document of the program stays within a
// handful of levels, while a value nested some hundred thousand levels deep parses (the parser
// keeps its own stack) and then overflows the call stack when it is copied or written out.
inline constexpr int kJsonNestingLimit = 256;

// Whether the JSON text nests arrays and objects at most `limit` levels deep. Counted over the text
// without parsing it (brackets inside strings do not count), so it can run before the parser; for
// a text that is not valid JSON it answers for the longest valid beginning, which is all the parser
// would build.
bool jsonNestingWithin(std::string_view text, int limit = kJsonNestingLimit);
