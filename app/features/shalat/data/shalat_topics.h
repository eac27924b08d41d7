#pragma once

#include "app/core/state/state_container.h"
#include "app/l10n/l10n3.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The prayer guide's topics: short instructional pages about prayer in English, Indonesian and
// Arabic, each built from a few kinds of block. They come from the asset
// "assets/content/shalat_topics.json" (made by tools/assets/build_shalat_topics.py).

struct HeadingBlock {
  L10n3 heading;
  friend bool operator==(const HeadingBlock&, const HeadingBlock&) = default;
};
struct ListBlock {
  std::vector<L10n3> items;
  bool numbered = false;  // false: bullets
  friend bool operator==(const ListBlock&, const ListBlock&) = default;
};
struct TextBlock {
  L10n3 text;
  friend bool operator==(const TextBlock&, const TextBlock&) = default;
};
// Arabic text with its transliteration (always), an optional meaning (English and Indonesian; a
// short note in Arabic) and an optional repetition label ("33×").
struct ArabicBlock {
  QString arabic;
  QString transliteration;
  std::optional<L10n3> translation;
  QString countLabel;
  friend bool operator==(const ArabicBlock&, const ArabicBlock&) = default;
};
// One or more source references as a citation chip reads them, joined by " · ".
struct CitationBlock {
  QString reference;
  friend bool operator==(const CitationBlock&, const CitationBlock&) = default;
};
using ShalatBlock = std::variant<HeadingBlock, ListBlock, TextBlock, ArabicBlock, CitationBlock>;

struct ShalatTopic {
  QString id;
  QString icon;  // carried by the content; no screen shows it
  L10n3 title;
  L10n3 subtitle;
  std::vector<ShalatBlock> blocks;
  QString category;  // "essentials", "companion", "sunnah" or "special"
};

class ShalatTopics {
 public:
  ShalatTopics() = default;
  explicit ShalatTopics(std::vector<ShalatTopic> topics);

  // The categories in the order of the tabs.
  static const std::vector<QString>& categories();

  // Reads and parses the asset once, off the UI thread (see AssetOnce).
  static QFuture<ShalatTopics> load();
  // Parses the asset's text: {"topics": [{id, category, icon, title, subtitle, blocks}]}. Throws
  // std::runtime_error naming the topic and block at fault when the text does not read.
  static ShalatTopics parse(const QByteArray& json);

  const std::vector<ShalatTopic>& all() const;
  // The topic of an id; the first topic ("how-to-pray") for an id that names none. Null while
  // there is no topic at all.
  const ShalatTopic* byId(const QString& id) const;
  // A tab's topics in list order; with a query that is not blank, those whose titles and subtitles
  // (in `language` and in English) contain it, diacritics and case folded.
  std::vector<const ShalatTopic*> inCategory(const QString& category, const QString& query,
                                             const QString& language) const;

 private:
  std::shared_ptr<const std::vector<ShalatTopic>> _topics;
};

// The future of ShalatTopics::load, kept for the life of the process.
extern Provider<QFuture<ShalatTopics>> shalatTopicsProvider;
