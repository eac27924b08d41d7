#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/quran_text.h"

#include <QList>
#include <QQmlParserStatus>
#include <QString>

// The verse of the study pane: the surah's ayahs from mushafSurahTextProvider and the study
// ayah's texts in the reading language. `hasVerse` is false while the text loads, when it failed,
// and for an ayah outside 1..the surah's count.
//
//   StudyPaneModel { id: vm; surah: 2; studyAyah: reader.studyAyah; language: "en" }
class StudyPaneModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int surah READ surah WRITE setSurah NOTIFY surahChanged)
  Q_PROPERTY(int studyAyah READ studyAyah WRITE setStudyAyah NOTIFY studyAyahChanged)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
  Q_PROPERTY(QString surahName READ surahName NOTIFY surahChanged)
  Q_PROPERTY(bool hasVerse READ hasVerse NOTIFY verseChanged)
  Q_PROPERTY(QString arabic READ arabic NOTIFY verseChanged)
  Q_PROPERTY(QString transliteration READ transliteration NOTIFY verseChanged)
  Q_PROPERTY(QString translation READ translation NOTIFY verseChanged)

 public:
  explicit StudyPaneModel(QObject* parent = nullptr);
  StudyPaneModel(StateContainer* container, QObject* parent);

  int surah() const { return _surah; }
  void setSurah(int surah);
  int studyAyah() const { return _studyAyah; }
  void setStudyAyah(int ayah);
  QString language() const { return _language; }
  void setLanguage(const QString& language);
  QString surahName() const;
  bool hasVerse() const { return _verse.has_value(); }
  const std::optional<Ayah>& verse() const { return _verse; }
  QString arabic() const { return _verse ? _verse->arabic : QString(); }
  QString transliteration() const { return _verse ? _verse->transliterationFor(_language) : QString(); }
  // Indonesian for "id", English otherwise.
  QString translation() const;

  // The n-th ayah of the list when n lies in 1..its length.
  static std::optional<Ayah> studyVerse(const QList<Ayah>& ayahs, int n);

  void classBegin() override { _complete = false; }
  void componentComplete() override;

 signals:
  void surahChanged();
  void studyAyahChanged();
  void languageChanged();
  void verseChanged();

 private:
  struct CellTarget {
    StudyPaneModel* model;
    void set(const QFuture<QList<Ayah>>& future) const;
  };
  struct AyahsTarget {
    StudyPaneModel* model;
    void set(const QList<Ayah>& ayahs) const;
  };
  void refollow();
  void update();

  int _surah = 0;
  int _studyAyah = 1;
  QString _language = QStringLiteral("en");
  bool _complete = true;
  std::optional<QList<Ayah>> _ayahs;
  std::optional<Ayah> _verse;
  CellTarget _cellTarget{this};
  AyahsTarget _ayahsTarget{this};
};
