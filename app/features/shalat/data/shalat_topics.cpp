/*
 * Reads the prayer guide's JSON strictly into typed blocks and answers lookups over the result.
 * parse checks each topic and hands its blocks to blockOf, and the helpers below throw through
 * fail with a path to the spot, so one bad field rejects the whole text instead of giving a
 * partial guide. The parsed list sits behind a shared pointer to const: copies of ShalatTopics
 * share it, and the topic pointers from byId and inCategory stay valid only while one of those
 * copies lives.
 */
#include "app/features/shalat/data/shalat_topics.h"

#include "app/core/util/asset_once.h"
#include "app/core/util/search_fold.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace {

using Json = nlohmann::ordered_json;

// Being noreturn lets callers use an iterator right after its check, and lets blockOf end in this
// call without a return value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error("shalat topics: " + where + ": " + what);
}

// Checks only that the field is a string. Blank text comes back empty after trimming, so a caller
// that needs content must test for it.
QString textOf(const Json& object, const char* field, const std::string& where) {
  const auto it = object.find(field);
  if (it == object.end() || !it->is_string()) fail(where, std::string(field) + " is not text");
  return QString::fromStdString(it->get<std::string>()).trimmed();
}

L10n3 l10nOf(const Json& value, const std::string& where) {
  const auto text = L10n3::fromJson(value);
  if (!text) fail(where, "not a text in three languages with English");
  return *text;
}

L10n3 l10nField(const Json& object, const char* field, const std::string& where) {
  const auto it = object.find(field);
  if (it == object.end()) fail(where, std::string(field) + " is missing");
  // The path grows by the field name: a bad heading in the second block of topic "a" is reported
  // at "topic a block 2/heading".
  return l10nOf(*it, where + "/" + field);
}

ShalatBlock blockOf(const Json& b, const std::string& where) {
  if (!b.is_object()) fail(where, "not an object");
  const QString type = textOf(b, "type", where);
  if (type == u"heading") return HeadingBlock{l10nField(b, "heading", where)};
  if (type == u"text") return TextBlock{l10nField(b, "text", where)};
  if (type == u"list") {
    const auto items = b.find("items");
    // An empty list is refused just like a missing one.
    if (items == b.end() || !items->is_array() || items->empty()) fail(where, "items is not a list");
    ListBlock list;
    for (const auto& item : *items) list.items.push_back(l10nOf(item, where + "/items"));
    const auto numbered = b.find("numbered");
    // Lenient on purpose of the default: a missing or non-boolean value gives bullets, not an
    // error.
    list.numbered = numbered != b.end() && numbered->is_boolean() && numbered->get<bool>();
    return list;
  }
  if (type == u"arabic") {
    ArabicBlock arabic{textOf(b, "arabic", where), textOf(b, "transliteration", where), std::nullopt, {}};
    // textOf lets blank strings through, so they are caught here.
    if (arabic.arabic.isEmpty() || arabic.transliteration.isEmpty()) fail(where, "arabic block without text");
    // Both extras may be absent, but one that is present with the wrong type still throws.
    if (b.contains("translation")) arabic.translation = l10nField(b, "translation", where);
    if (b.contains("countLabel")) arabic.countLabel = textOf(b, "countLabel", where);
    return arabic;
  }
  if (type == u"citation") {
    CitationBlock citation{textOf(b, "reference", where)};
    if (citation.reference.isEmpty()) fail(where, "empty reference");
    return citation;
  }
  fail(where, "unknown block type " + type.toStdString());
}

}  // namespace

ShalatTopics::ShalatTopics(std::vector<ShalatTopic> topics)
    : _topics(std::make_shared<const std::vector<ShalatTopic>>(std::move(topics))) {}

// The order is a contract: ShalatScreenModel fills its tab i from category i, so a change here
// must keep the tabs in step. parse refuses a category that is not in this list.
const std::vector<QString>& ShalatTopics::categories() {
  static const std::vector<QString> kCategories{QStringLiteral("essentials"), QStringLiteral("companion"),
                                                QStringLiteral("sunnah"), QStringLiteral("special")};
  return kCategories;
}

ShalatTopics ShalatTopics::parse(const QByteArray& json) {
  // With exceptions off, malformed JSON yields a discarded value, so it is reported through fail
  // like the other errors.
  const auto doc = Json::parse(json.constData(), json.constData() + json.size(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) fail("file", "not a JSON object");
  const auto list = doc.find("topics");
  if (list == doc.end() || !list->is_array()) fail("file", "no list of topics");
  std::vector<ShalatTopic> topics;
  for (const auto& t : *list) {
    // Until the id is read a topic is named by its position from 1: the third one is "topic 3".
    const std::string where = "topic " + std::to_string(topics.size() + 1);
    if (!t.is_object()) fail(where, "not an object");
    ShalatTopic topic;
    topic.id = textOf(t, "id", where);
    const std::string named = "topic " + topic.id.toStdString();
    topic.category = textOf(t, "category", named);
    if (std::find(categories().begin(), categories().end(), topic.category) == categories().end()) {
      fail(named, "unknown category " + topic.category.toStdString());
    }
    topic.icon = textOf(t, "icon", named);
    topic.title = l10nField(t, "title", named);
    topic.subtitle = l10nField(t, "subtitle", named);
    const auto blocks = t.find("blocks");
    if (blocks == t.end() || !blocks->is_array()) fail(named, "no list of blocks");
    for (const auto& b : *blocks) {
      // The size is taken before the push, so block numbers start at 1 too.
      topic.blocks.push_back(blockOf(b, named + " block " + std::to_string(topic.blocks.size() + 1)));
    }
    // Compared before the topic is added, so it cannot clash with itself. Ids must be unique
    // because byId stops at the first match.
    for (const auto& other : topics) {
      if (other.id == topic.id) fail(named, "id used twice");
    }
    topics.push_back(std::move(topic));
  }
  if (topics.empty()) fail("file", "no topics");
  return ShalatTopics(std::move(topics));
}

QFuture<ShalatTopics> ShalatTopics::load() {
  static AssetOnce<ShalatTopics> once(QStringLiteral("assets/content/shalat_topics.json"), &ShalatTopics::parse);
  return once.load();
}

// A default-constructed object has no list. The static empty one gives callers a reference that
// outlives the call and spares them a null check.
const std::vector<ShalatTopic>& ShalatTopics::all() const {
  static const std::vector<ShalatTopic> kNone;
  return _topics ? *_topics : kNone;
}

const ShalatTopic* ShalatTopics::byId(const QString& id) const {
  const auto& topics = all();
  if (topics.empty()) return nullptr;
  for (const auto& topic : topics) {
    if (topic.id == id) return &topic;
  }
  return &topics.front();
}

std::vector<const ShalatTopic*> ShalatTopics::inCategory(const QString& category, const QString& query,
                                                         const QString& language) const {
  std::vector<const ShalatTopic*> found;
  const QString q = query.trimmed();
  for (const auto& topic : all()) {
    if (topic.category != category) continue;
    if (!q.isEmpty()) {
      // The spaces keep the last word of one text from running into the first word of the next.
      // English is added so that an English term finds a topic in any language.
      const QString haystack = topic.title.text(language) + u' ' + topic.title.en + u' ' +
                               topic.subtitle.text(language) + u' ' + topic.subtitle.en;
      if (!matchesFolded(haystack, q)) continue;
    }
    found.push_back(&topic);
  }
  return found;
}

Provider<QFuture<ShalatTopics>> shalatTopicsProvider("shalatTopics",
                                                     [](Ref<QFuture<ShalatTopics>>&) { return ShalatTopics::load(); });
