#pragma once

#include "app/l10n/l10n3.h"

#include <QString>

#include <vector>

// One part of a prophet's story: a title, a short paragraph and the verses it retells
// ("Q 2:30–34", "Q 7:23, 2:37"), shown in a citation chip that opens the first verse.
struct ProphetChapter {
  L10n3 title;
  L10n3 body;
  QString ref;
};

// One of the 25 prophets named in the Qur'an. `nameTranslit` is his title everywhere; `nameEn`
// is "—" where English has no name of its own. The table is prophets_table.cpp.
struct Prophet {
  QString id;
  QString nameAr;
  QString nameTranslit;
  QString nameEn;
  L10n3 summary;
  std::vector<ProphetChapter> chapters;  // at least one
};

// The 25 prophets in display order: the six with several chapters first.
extern const std::vector<Prophet> kProphets;

// The prophet with this id, else the first of the table.
const Prophet& prophetOrFirst(const QString& id);
