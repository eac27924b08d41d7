#pragma once

#include "app/core/state/state_container.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The du'a and adhkar collection and the situation index, read from the shipped assets
// "dua/hisn_al_muslim.json" and "dua/situation_tags.json" into records that never change. An item
// has no identity of its own: it is named by its category id and its place in that category.

// A document that does not read; the text names the element and key at fault.
class DuaFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Texts by language code ("en", "id", "ar"), in document order.
using LanguageTexts = std::vector<std::pair<QString, QString>>;
// The text for `language`, else the English one, else `fallback`.
QString textFor(const LanguageTexts& texts, const QString& language, const QString& fallback);

struct DuaItem {
  QString ar;
  QString en;
  QString id;     // the Indonesian text
  QString trans;  // empty when the document gives none
  int repeat = 1;
  std::optional<QString> source;

  // One element of "items" (the value is an object); throws DuaFormatError.
  static DuaItem fromJson(const nlohmann::ordered_json& object);
  friend bool operator==(const DuaItem&, const DuaItem&) = default;
};

struct DuaCategory {
  QString id;
  LanguageTexts title;
  std::vector<DuaItem> items;

  QString titleFor(const QString& language) const { return textFor(title, language, id); }
  friend bool operator==(const DuaCategory&, const DuaCategory&) = default;
};

struct SituationTag {
  QString id;
  LanguageTexts labels;
  std::vector<QString> categories;

  static SituationTag fromJson(const nlohmann::ordered_json& object);
  QString labelFor(const QString& language) const { return textFor(labels, language, id); }
  friend bool operator==(const SituationTag&, const SituationTag&) = default;
};

struct SituationGroup {
  QString id;
  LanguageTexts labels;
  std::vector<SituationTag> situations;

  QString labelFor(const QString& language) const { return textFor(labels, language, id); }
  friend bool operator==(const SituationGroup&, const SituationGroup&) = default;
};

using DuaCategories = std::vector<DuaCategory>;
using SituationGroups = std::vector<SituationGroup>;
// An item that answers a situation, with its category.
struct DuaMatch {
  QString categoryId;
  LanguageTexts categoryTitle;
  DuaItem item;
  int index = 0;  // the item's place in its category
};

// The readers of the two documents (all or nothing; throw DuaFormatError).
DuaCategories parseDuaCollection(const QByteArray& bytes);
SituationGroups parseSituationGroups(const QByteArray& bytes);
// The items of the categories a situation names, in collection order (the tag's order, a repeated
// id and an unknown id play no part).
std::vector<DuaMatch> matchesOf(const DuaCategories& categories, const SituationTag& tag);

// Reads the assets afresh at each call; keeps nothing.
class DuaRepository {
 public:
  QFuture<DuaCategories> load() const;
  QFuture<SituationGroups> loadSituationTags() const;
  QFuture<std::vector<DuaMatch>> matchSituation(const SituationTag& tag) const;
};

extern Provider<std::shared_ptr<DuaRepository>> duaRepoProvider;
// The collection, read once at the first read and kept (or its error) for the process.
extern Provider<QFuture<DuaCategories>> duaCategoriesProvider;
