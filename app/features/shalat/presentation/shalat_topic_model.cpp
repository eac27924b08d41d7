/*
 * Turns one guide topic into the title, subtitle and rows that a page draws. The topic id, the
 * loaded topics and the content language are its three inputs, and a change of one of them leads
 * to rebuild(), which works out everything again. The text of each block is picked for the
 * language here, so the rows hold plain strings and must be rebuilt when the language changes.
 */
#include "app/features/shalat/presentation/shalat_topic_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/features/shalat/presentation/shalat_screen_model.h"
#include "app/l10n/localization_scope.h"

namespace {

// Gathers the call operators of several lambdas into one object, so std::visit picks the lambda by
// the block's type. There is no catch-all: a block type that none of the lambdas accepts stops the
// build at topicBlocks.
template <class... F>
struct Visit : F... {
  using F::operator()...;
};

}  // namespace

std::vector<ShalatTopicModel::Block> shalat_detail::topicBlocks(const ShalatTopic& topic, const QString& language) {
  using Block = ShalatTopicModel::Block;
  std::vector<Block> blocks;
  for (const ShalatBlock& b : topic.blocks) {
    // blocks.size() is the number of rows already pushed, hence this row's index: the third block
    // of topic "x" gets the key "x#2".
    Block out{.key = topic.id + u'#' + QString::number(blocks.size())};
    std::visit(Visit{[&](const HeadingBlock& h) {
                       out.kind = QStringLiteral("heading");
                       out.text = h.heading.text(language);
                     },
                     [&](const TextBlock& t) {
                       out.kind = QStringLiteral("text");
                       out.text = t.text.text(language);
                     },
                     [&](const ListBlock& l) {
                       out.kind = QStringLiteral("list");
                       for (const L10n3& item : l.items) out.items << item.text(language);
                       out.numbered = l.numbered;
                     },
                     [&](const ArabicBlock& a) {
                       out.kind = QStringLiteral("arabic");
                       out.arabic = a.arabic;
                       out.transliteration = a.transliteration;
                       // The translation is optional; without one the row keeps an empty text.
                       if (a.translation) out.translation = a.translation->text(language);
                       out.countLabel = a.countLabel;
                     },
                     [&](const CitationBlock& c) {
                       out.kind = QStringLiteral("citation");
                       out.text = c.reference;
                     }},
               b);
    blocks.push_back(std::move(out));
  }
  return blocks;
}

ShalatTopicModel::ShalatTopicModel(QObject* parent) : ShalatTopicModel(StateContainer::instance(), parent) {}

ShalatTopicModel::ShalatTopicModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _blocks(this, [](const Block& b) { return b.key; },
              {{"kind", [](const Block& b) { return b.kind; }},
               {"text", [](const Block& b) { return b.text; }},
               {"items", [](const Block& b) { return b.items; }},
               {"numbered", [](const Block& b) { return b.numbered; }},
               {"arabic", [](const Block& b) { return b.arabic; }},
               {"transliteration", [](const Block& b) { return b.transliteration; }},
               {"translation", [](const Block& b) { return b.translation; }},
               {"countLabel", [](const Block& b) { return b.countLabel; }}}) {
  // The interface language counts too, because contentLanguage falls back to it when the locale
  // setting is "system".
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &ShalatTopicModel::rebuild);
  onChange([this] { rebuild(); }, settingsStateProvider);
  follow(_topicsLoaded, read(shalatTopicsProvider));
}

void ShalatTopicModel::setTopicId(const QString& id) {
  if (_topicId.set(id)) rebuild();
}

void ShalatTopicModel::rebuild() {
  const ShalatTopic* topic = _topics.byId(_topicId);
  // With no topic found, the title, subtitle and blocks keep their last values instead of being
  // cleared.
  if (!topic) return;
  const QString language = shalat_detail::contentLanguage(read(settingsStateProvider)->locale);
  _title.set(topic->title.text(language));
  _subtitle.set(topic->subtitle.text(language));
  _blocks.set(shalat_detail::topicBlocks(*topic, language));
}
