#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/quran_text.h"

#include <QList>
#include <QQmlParserStatus>
#include <QStringList>

// The reader's running mushaf text of one surah: its paragraphs of ten ayahs (first ayah and
// Arabic texts) from mushafSurahTextProvider, and how they are set from the settings.
//
//   ReaderMushafModel { id: mushaf; surah: 2 }
//   Repeater { model: mushaf.paragraphs; MushafParagraph { texts: modelData.texts ... } }
class ReaderMushafModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int surah READ surah WRITE setSurah NOTIFY surahChanged)
  // first (the paragraph's first ayah), texts (its ayahs' Arabic, in order)
  Q_PROPERTY(LiveListModel* paragraphs READ paragraphs CONSTANT)
  Q_PROPERTY(QStringList families READ families NOTIFY styleChanged)
  Q_PROPERTY(qreal pixelSize READ pixelSize NOTIFY styleChanged)
  Q_PROPERTY(qreal lineHeight READ lineHeight NOTIFY styleChanged)

 public:
  explicit ReaderMushafModel(QObject* parent = nullptr);
  ReaderMushafModel(StateContainer* container, QObject* parent);

  int surah() const { return _surah; }
  void setSurah(int surah);
  LiveListModel* paragraphs() const { return _paragraphs.model(); }
  QStringList families() const { return _style.families; }
  qreal pixelSize() const { return _style.pixelSize; }
  qreal lineHeight() const { return _style.lineHeight; }

  void classBegin() override { _complete = false; }
  void componentComplete() override;

 signals:
  void surahChanged();
  void styleChanged();

 private:
  struct Paragraph {
    int first = 0;
    QStringList texts;
  };
  struct CellTarget {
    ReaderMushafModel* model;
    void set(const QFuture<QList<Ayah>>& future) const;
  };
  struct AyahsTarget {
    ReaderMushafModel* model;
    void set(const QList<Ayah>& ayahs) const;
  };
  struct StyleTarget {
    ReaderMushafModel* model;
    void set(const SettingsStatePtr& settings) const;
  };
  void refollow();

  int _surah = 0;
  bool _complete = true;
  struct {
    QStringList families;
    qreal pixelSize = 30;
    qreal lineHeight = 2.15;
  } _style;
  LiveList<Paragraph> _paragraphs{
      this,
      [](const Paragraph& p) { return QString::number(p.first); },
      {{"first", [](const Paragraph& p) { return p.first; }}, {"texts", [](const Paragraph& p) { return p.texts; }}}};
  CellTarget _cellTarget{this};
  AyahsTarget _ayahsTarget{this};
  StyleTarget _styleTarget{this};
};
