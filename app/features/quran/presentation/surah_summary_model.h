#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/quran/data/surah_summaries.h"

#include <QQmlParserStatus>
#include <QString>

// The summary of one surah for the summary card and sheet: the lead and the body in the summary
// language (SurahSummaries::languageFor: "id" and "ar" stay, every other code gives English).
// `available` only once the summaries are loaded and the surah has a body; while they load, after
// a failure and without a body it is false and the card takes no space.
//
//   SurahSummaryModel { id: summary; surah: 2; language: "en" }
//   Text { textFormat: Text.StyledText; text: summary.paragraph }
class SurahSummaryModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int surah READ surah WRITE setSurah NOTIFY surahChanged)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
  Q_PROPERTY(bool available READ available NOTIFY summaryChanged)
  Q_PROPERTY(bool arabicLayout READ arabicLayout NOTIFY languageChanged)
  Q_PROPERTY(QString lead READ lead NOTIFY summaryChanged)
  Q_PROPERTY(QString body READ body NOTIFY summaryChanged)
  // The lead in bold, a space and the body, as styled text with both escaped.
  Q_PROPERTY(QString paragraph READ paragraph NOTIFY summaryChanged)

 public:
  explicit SurahSummaryModel(QObject* parent = nullptr);
  SurahSummaryModel(StateContainer* container, QObject* parent);

  int surah() const { return _surah; }
  void setSurah(int surah);
  QString language() const { return _language; }
  void setLanguage(const QString& language);
  bool available() const { return _body.has_value(); }
  bool arabicLayout() const { return SurahSummaries::languageFor(_language) == u"ar"; }
  QString lead() const { return _lead; }
  QString body() const { return _body.value_or(QString()); }
  QString paragraph() const;

  // The styled paragraph of a lead and a body (both plain text).
  static QString paragraphOf(const QString& lead, const QString& body);

  void classBegin() override { _complete = false; }
  void componentComplete() override;

 signals:
  void surahChanged();
  void languageChanged();
  void summaryChanged();

 private:
  struct CellTarget {
    SurahSummaryModel* model;
    void set(const QFuture<SurahSummaries>& future) const;
  };
  struct SummariesTarget {
    SurahSummaryModel* model;
    void set(const SurahSummaries& summaries) const;
  };
  void update();

  int _surah = 0;
  QString _language = QStringLiteral("en");
  bool _complete = true;
  std::optional<SurahSummaries> _summaries;
  QString _lead;
  std::optional<QString> _body;
  CellTarget _cellTarget{this};
  SummariesTarget _summariesTarget{this};
};
