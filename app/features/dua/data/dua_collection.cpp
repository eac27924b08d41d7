/*
 * Turns two shipped JSON assets into typed records and finds the items that suit a situation.
 * Bytes pass through document(), which checks the syntax and the root, and then through small
 * helpers that check each value and carry a "where" text for the error message. A fault throws
 * DuaFormatError and abandons the whole parse, so no partial collection comes out. DuaRepository
 * wraps these throwing functions with settled(), so its callers meet failures in the future and
 * not as exceptions.
 */
#include "app/features/dua/data/dua_collection.h"

#include "app/core/util/assets.h"
#include "app/core/util/json_strict_parse.h"

#include <cmath>
#include <set>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Marked noreturn because callers go on to use the checked value right after it, with no else
// branch.
[[noreturn]] void fail(const std::string& text) { throw DuaFormatError(text); }

// A null counts as missing. The result refers into the given object, which must outlive it.
const Json& required(const Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) fail(where + ": no \"" + key + "\"");
  return *it;
}

QString text(const Json& value, const std::string& where) {
  if (!value.is_string()) fail(where + " is not text");
  const std::string& s = value.get_ref<const std::string&>();
  // The size is passed explicitly, so a text with an embedded zero character is not cut short.
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString requiredText(const Json& object, const char* key, const std::string& where) {
  // The key joins the place, so a numeric "ar" in item 5 reports: item 5: "ar" is not text.
  return text(required(object, key, where), where + ": \"" + key + "\"");
}

const Json& requiredArray(const Json& object, const char* key, const std::string& where) {
  const Json& value = required(object, key, where);
  if (!value.is_array()) fail(where + ": \"" + key + "\" is not an array");
  return value;
}

const Json& object(const Json& value, const std::string& where) {
  if (!value.is_object()) fail(where + " is not an object");
  return value;
}

LanguageTexts languageTexts(const Json& owner, const char* key, const std::string& where) {
  const Json& value = required(owner, key, where);
  if (!value.is_object()) fail(where + ": \"" + key + "\" is not an object");
  LanguageTexts out;
  // Document order survives because ordered_json keeps keys as they were inserted; the plain json
  // type would sort them. An empty object is accepted and gives no texts, which leaves textFor
  // with its fallback.
  for (const auto& [code, entry] : value.items()) {
    out.emplace_back(QString::fromStdString(code), text(entry, where + ": \"" + key + "\"." + code));
  }
  return out;
}

Json document(const QByteArray& bytes, const char* name) {
  auto parsed = parseJsonStrict(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  if (!parsed) fail(std::string(name) + ": not UTF-8 JSON within the nesting limit");
  if (!parsed->is_object()) fail(std::string(name) + ": not an object");
  // The move is spelled out because the value sits inside the parse result, and returning *parsed
  // alone would copy the whole tree.
  return std::move(*parsed);
}

QByteArray asset(const char* path) {
  QString error;
  const auto bytes = readAsset(QString::fromLatin1(path), &error);
  if (!bytes) fail(std::string(path) + ": " + error.toStdString());
  return *bytes;
}

// Runs make at once on the calling thread and returns a finished future, holding either the value
// or the exception. T cannot be deduced from a lambda, so callers name it.
template <typename T>
QFuture<T> settled(const std::function<T()>& make) {
  try {
    return QtFuture::makeReadyFuture(make());
  } catch (...) {
    return QtFuture::makeExceptionalFuture<T>(std::current_exception());
  }
}

}  // namespace

QString textFor(const LanguageTexts& texts, const QString& language, const QString& fallback) {
  for (const auto& [code, value] : texts) {
    if (code == language) return value;
  }
  // A second pass, because the English text may stand before the requested one in the list. An
  // empty text under a matching code is returned as it is and does not fall through.
  for (const auto& [code, value] : texts) {
    if (code == u"en") return value;
  }
  return fallback;
}

DuaItem DuaItem::fromJson(const Json& value) {
  const std::string where = "item";
  if (!value.is_object()) fail("an item is not an object");
  // The number is checked but not stored; it only names the item in later messages. The check also
  // has to precede value["id"] below, as a const lookup by [] requires the key to exist.
  if (!required(value, "id", where).is_number()) fail("an item's \"id\" is not a number");
  const std::string named = "item " + value["id"].dump();
  DuaItem item;
  item.ar = requiredText(value, "ar", named);
  item.en = requiredText(value, "en", named);
  // The "id" key holds the item's number, so the text for the id field comes from "id_".
  item.id = requiredText(value, "id_", named);
  if (const auto t = value.find("trans"); t != value.end() && !t->is_null())
    item.trans = text(*t, named + ": \"trans\"");
  // Absent or null leaves the default of 1.
  if (const auto r = value.find("repeat"); r != value.end() && !r->is_null()) {
    if (!r->is_number()) fail(named + ": \"repeat\" is not a number");
    const double n = std::trunc(r->get<double>());
    // Checked before the cast, since converting an out-of-range double to int is undefined. The
    // fraction is already cut: 3.9 gives 3, -0.5 gives 0, and 1,000,001 is refused.
    if (!std::isfinite(n) || n < 0 || n > 1e6) fail(named + ": \"repeat\" " + r->dump() + " is out of range");
    item.repeat = int(n);
  }
  if (const auto s = value.find("source"); s != value.end() && !s->is_null()) {
    item.source = text(*s, named + ": \"source\"");
  }
  return item;
}

SituationTag SituationTag::fromJson(const Json& value) {
  const Json& o = object(value, "a situation");
  SituationTag tag;
  tag.id = requiredText(o, "id", "situation");
  const std::string where = "situation " + tag.id.toStdString();
  tag.labels = languageTexts(o, "labels", where);
  const Json& match = required(o, "match", where);
  if (!match.is_object()) fail(where + ": \"match\" is not an object");
  // The ids are only checked to be texts; whether the collection has such categories is not looked
  // at here.
  for (const Json& id : requiredArray(match, "categories", where + ": \"match\"")) {
    tag.categories.push_back(text(id, where + ": a category id"));
  }
  return tag;
}

DuaCategories parseDuaCollection(const QByteArray& bytes) {
  // Kept in a named variable because the loop walks references into it; a temporary document could
  // be gone before the first element.
  const Json root = document(bytes, "hisn_al_muslim.json");
  DuaCategories out;
  for (const Json& c : requiredArray(root, "categories", "the collection")) {
    const Json& o = object(c, "a category");
    DuaCategory category;
    category.id = requiredText(o, "id", "category");
    const std::string where = "category " + category.id.toStdString();
    category.title = languageTexts(o, "title", where);
    const Json& items = requiredArray(o, "items", where);
    category.items.reserve(items.size());
    for (const Json& item : items) {
      try {
        category.items.push_back(DuaItem::fromJson(item));
      } catch (const DuaFormatError& e) {
        // Adds the category, which the item does not know: "item 5: no "ar"" becomes "category a:
        // item 5: no "ar"".
        fail(where + ": " + e.what());
      }
    }
    out.push_back(std::move(category));
  }
  return out;
}

SituationGroups parseSituationGroups(const QByteArray& bytes) {
  const Json root = document(bytes, "situation_tags.json");
  SituationGroups out;
  for (const Json& g : requiredArray(root, "groups", "the situations")) {
    const Json& o = object(g, "a group");
    SituationGroup group;
    group.id = requiredText(o, "id", "group");
    const std::string where = "group " + group.id.toStdString();
    group.labels = languageTexts(o, "labels", where);
    for (const Json& s : requiredArray(o, "situations", where)) group.situations.push_back(SituationTag::fromJson(s));
    out.push_back(std::move(group));
  }
  return out;
}

std::vector<DuaMatch> matchesOf(const DuaCategories& categories, const SituationTag& tag) {
  // The set makes repeated ids harmless. With a collection of a, b and a tag naming b, a, b, x,
  // the result is the items of a and then those of b, each once.
  const std::set<QString> wanted(tag.categories.begin(), tag.categories.end());
  std::vector<DuaMatch> out;
  for (const DuaCategory& c : categories) {
    if (!wanted.count(c.id)) continue;
    // The title and the item are copied, so matches stay valid after the categories are gone.
    for (std::size_t i = 0; i < c.items.size(); ++i) out.push_back({c.id, c.title, c.items[i], int(i)});
  }
  return out;
}

QFuture<DuaCategories> DuaRepository::load() const {
  return settled<DuaCategories>([] { return parseDuaCollection(asset("dua/hisn_al_muslim.json")); });
}

QFuture<SituationGroups> DuaRepository::loadSituationTags() const {
  return settled<SituationGroups>([] { return parseSituationGroups(asset("dua/situation_tags.json")); });
}

QFuture<std::vector<DuaMatch>> DuaRepository::matchSituation(const SituationTag& tag) const {
  // Capturing the tag by reference works only because settled() calls the lambda before it
  // returns; deferred work would need a copy. The whole collection is parsed for each match, so a
  // fault in an unrelated category fails it too.
  return settled<std::vector<DuaMatch>>(
      [&tag] { return matchesOf(parseDuaCollection(asset("dua/hisn_al_muslim.json")), tag); });
}

Provider<std::shared_ptr<DuaRepository>> duaRepoProvider("duaRepo", [](Ref<std::shared_ptr<DuaRepository>>&) {
  return std::make_shared<DuaRepository>();
});

// Holds the future itself, so readers share one parse, and a failed load stays failed for them as
// well.
Provider<QFuture<DuaCategories>> duaCategoriesProvider("duaCategories", [](Ref<QFuture<DuaCategories>>& ref) {
  return ref.read(duaRepoProvider)->load();
});
