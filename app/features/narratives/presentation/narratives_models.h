#pragma once

#include "app/core/viewmodel/view_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

struct LineageNode;
struct Prophet;
struct ProphetRelatives;
struct SeerahChapter;

// The view models of the prophets, seerah and wisdom-story screens. Every text is made here in the
// interface language (Indonesian or Arabic where the tables have it, else English); a change of
// the interface language rebuilds them. The tables are constant, so nothing loads.

// The 25 prophets as the list rows of "/prophets" and the narratives' first tab.
//   ProphetsModel { id: vm }
//   Repeater { model: vm.prophets }   // prophetId, prophetName, prophetSubtitle, prophetNameAr, prophetRoute
class ProphetsModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LiveListModel* prophets READ prophets CONSTANT)
  Q_PROPERTY(QString kicker READ kicker CONSTANT)
  Q_PROPERTY(QString credit READ credit CONSTANT)

 public:
  explicit ProphetsModel(QObject* parent = nullptr);
  ProphetsModel(StateContainer* container, QObject* parent);

  LiveListModel* prophets() const { return _prophets.model(); }
  QString kicker() const;
  QString credit() const;

  struct Row {
    QString id, title, subtitle, nameAr, route;
    bool operator==(const Row&) const = default;
  };

 private:
  void rebuild();
  LiveList<Row> _prophets;
};

// One prophet ("/prophets/<id>"; an id the table lacks shows the first prophet): the header,
// the family rows of person chips and the chapters.
//   ProphetDetailModel { id: vm; prophetId: root.prophetId }
//   Repeater { model: vm.family }     // label, people: [{nodeId, text, nameAr, isProphet, route}]
//   Repeater { model: vm.chapters }   // title, body, ref
//   const p = vm.person("hajar")       // the info sheet's texts
class ProphetDetailModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString prophetId READ prophetId WRITE setProphetId NOTIFY prophetIdChanged)
  Q_PROPERTY(QString title READ title NOTIFY titleChanged)
  Q_PROPERTY(QString nameAr READ nameAr NOTIFY nameArChanged)
  // "" when the prophet has no English name or it is his title.
  Q_PROPERTY(QString nameEn READ nameEn NOTIFY nameEnChanged)
  Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
  Q_PROPERTY(LiveListModel* family READ family CONSTANT)
  Q_PROPERTY(LiveListModel* chapters READ chapters CONSTANT)

 public:
  explicit ProphetDetailModel(QObject* parent = nullptr);
  ProphetDetailModel(StateContainer* container, QObject* parent);

  QString prophetId() const { return _prophetId; }
  void setProphetId(const QString& id);
  QString title() const { return _title; }
  QString nameAr() const { return _nameAr; }
  QString nameEn() const { return _nameEn; }
  QString summary() const { return _summary; }
  LiveListModel* family() const { return _family.model(); }
  LiveListModel* chapters() const { return _chapters.model(); }

  // The info sheet of a relative who is not a prophet: name, nameAr ("" for none), relation (""),
  // isWife, note ("") and notNamed (the closing line). {} for an id no node has.
  Q_INVOKABLE QVariantMap person(const QString& nodeId) const;

  struct FamilyRow {
    QString label;
    QVariantList people;
    bool operator==(const FamilyRow&) const = default;
  };
  struct ChapterRow {
    QString key, title, body, ref;
    bool operator==(const ChapterRow&) const = default;
  };

 signals:
  void prophetIdChanged();
  void titleChanged();
  void nameArChanged();
  void nameEnChanged();
  void summaryChanged();

 private:
  void rebuild();

  VmValue<QString> _prophetId{this, &ProphetDetailModel::prophetIdChanged};
  VmValue<QString> _title{this, &ProphetDetailModel::titleChanged};
  VmValue<QString> _nameAr{this, &ProphetDetailModel::nameArChanged};
  VmValue<QString> _nameEn{this, &ProphetDetailModel::nameEnChanged};
  VmValue<QString> _summary{this, &ProphetDetailModel::summaryChanged};
  LiveList<FamilyRow> _family;
  LiveList<ChapterRow> _chapters;
};

// The 14 seerah chapters, for "/seerah" (with summaries) and the narratives' second tab.
//   Repeater { model: vm.chapters }   // chapterNumber, chapterTitle, storyCount, cardLine, chapterRoute
// `cardLine` is the seerah screen's line: the story count, " · " and the summary.
class SeerahModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LiveListModel* chapters READ chapters CONSTANT)
  Q_PROPERTY(QString kicker READ kicker NOTIFY kickerChanged)
  Q_PROPERTY(QString credit READ credit CONSTANT)

 public:
  explicit SeerahModel(QObject* parent = nullptr);
  SeerahModel(StateContainer* container, QObject* parent);

  LiveListModel* chapters() const { return _chapters.model(); }
  // "LIFE OF THE PROPHET ﷺ · 14 CHAPTERS" with the honorific isolated: an Arabic letter before
  // the number would otherwise swap the two in a left-to-right line.
  QString kicker() const { return _kicker; }
  QString credit() const;

  struct Row {
    QString number, title, count, summary, route;
    bool operator==(const Row&) const = default;
  };

 signals:
  void kickerChanged();

 private:
  void rebuild();
  LiveList<Row> _chapters;
  VmValue<QString> _kicker{this, &SeerahModel::kickerChanged};
};

// One seerah chapter ("/seerah/<number>"; a number the table lacks shows chapter "01").
//   Repeater { model: vm.stories }    // title, body, source
class SeerahChapterModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY numberChanged)
  Q_PROPERTY(QString title READ title NOTIFY titleChanged)
  // "CHAPTER 07": the header's label, English in every language.
  Q_PROPERTY(QString label READ label NOTIFY labelChanged)
  Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
  Q_PROPERTY(LiveListModel* stories READ stories CONSTANT)

 public:
  explicit SeerahChapterModel(QObject* parent = nullptr);
  SeerahChapterModel(StateContainer* container, QObject* parent);

  QString number() const { return _number; }
  void setNumber(const QString& number);
  QString title() const { return _title; }
  QString label() const { return _label; }
  QString summary() const { return _summary; }
  LiveListModel* stories() const { return _stories.model(); }

  struct StoryRow {
    QString key, title, body, source;
    bool operator==(const StoryRow&) const = default;
  };

 signals:
  void numberChanged();
  void titleChanged();
  void labelChanged();
  void summaryChanged();

 private:
  void rebuild();

  VmValue<QString> _number{this, &SeerahChapterModel::numberChanged};
  VmValue<QString> _title{this, &SeerahChapterModel::titleChanged};
  VmValue<QString> _label{this, &SeerahChapterModel::labelChanged};
  VmValue<QString> _summary{this, &SeerahChapterModel::summaryChanged};
  LiveList<StoryRow> _stories;
};

// The seven wisdom stories, for "/stories" and the narratives' third tab.
//   Repeater { model: vm.stories }    // setting (upper case), title, body, source
class WisdomStoriesModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LiveListModel* stories READ stories CONSTANT)

 public:
  explicit WisdomStoriesModel(QObject* parent = nullptr);
  WisdomStoriesModel(StateContainer* container, QObject* parent);

  LiveListModel* stories() const { return _stories.model(); }

  struct Row {
    QString key, setting, title, body, source;
    bool operator==(const Row&) const = default;
  };

 private:
  void rebuild();
  LiveList<Row> _stories;
};

namespace narratives_detail {
// The language whose texts the screens show: "id" or "ar" for those interfaces, else "en".
QString contentLanguage();
// A prophet's list subtitle: "Abraham · 5 chapters", or only the count without an English name.
QString prophetSubtitle(const Prophet& prophet, const QString& language);
// The family rows in order: Father (Mother for a female parent), Mother, Wife/Wives, Siblings,
// Children; empty lists left out.
std::vector<ProphetDetailModel::FamilyRow> familyRows(const ProphetRelatives& relatives);
// A chip's text: the prophet's transliterated name, else the node's name, else its id.
QString chipText(const LineageNode& node);
}  // namespace narratives_detail
