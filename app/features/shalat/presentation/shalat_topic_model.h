#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/shalat/data/shalat_topics.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

// One topic page of the prayer guide ("/shalat/<id>"): its title, subtitle and blocks in the
// content language; an id that names no topic shows the first topic. A change of the language
// setting or of the interface language redraws the page.
class ShalatTopicModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString topicId READ topicId WRITE setTopicId NOTIFY topicIdChanged)
  Q_PROPERTY(QString title READ title NOTIFY titleChanged)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
  Q_PROPERTY(LiveListModel* blocks READ blocks CONSTANT)

 public:
  explicit ShalatTopicModel(QObject* parent = nullptr);
  ShalatTopicModel(StateContainer* container, QObject* parent);

  QString topicId() const { return _topicId; }
  void setTopicId(const QString& id);
  QString title() const { return _title; }
  QString subtitle() const { return _subtitle; }
  LiveListModel* blocks() const { return _blocks.model(); }

  // A block as the page draws it; `kind` is "heading", "list", "text", "arabic" or "citation".
  struct Block {
    QString key;  // the topic's id and the block's place, so another topic's page starts afresh
    QString kind;
    QString text;  // the heading, paragraph or reference
    QStringList items;
    bool numbered = false;
    QString arabic;
    QString transliteration;
    QString translation;
    QString countLabel;
    friend bool operator==(const Block&, const Block&) = default;
  };

 signals:
  void topicIdChanged();
  void titleChanged();
  void subtitleChanged();

 private:
  void rebuild();

  VmValue<QString> _topicId{this, &ShalatTopicModel::topicIdChanged};
  VmValue<QString> _title{this, &ShalatTopicModel::titleChanged};
  VmValue<QString> _subtitle{this, &ShalatTopicModel::subtitleChanged};
  ShalatTopics _topics;
  VmSink<ShalatTopics> _topicsLoaded{[this](const ShalatTopics& topics) {
    _topics = topics;
    rebuild();
  }};
  LiveList<Block> _blocks;
};

namespace shalat_detail {
// The blocks of a topic in a language.
std::vector<ShalatTopicModel::Block> topicBlocks(const ShalatTopic& topic, const QString& language);
}  // namespace shalat_detail
