#pragma once

#include "app/l10n/l10n3.h"

#include <QString>

#include <vector>

namespace detail {

// A short story from Islamic history: where or when it happened, a title, one paragraph and its
// sources (the same in every language, joined by " · "). The table is wisdom_stories_table.cpp.
struct Story {
  L10n3 title;
  L10n3 setting;
  L10n3 body;
  QString source;
};

}  // namespace detail

// The seven wisdom stories in order.
extern const std::vector<detail::Story> kWisdomStories;
