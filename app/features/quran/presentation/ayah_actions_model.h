#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/quran_text.h"
#include "app/features/quran/presentation/reader_recitation.h"

#include <QColor>
#include <QFuture>
#include <QJSValue>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantMap>

class FavoritesRepo;
class StudyPaneModel;

// One ayah's actions where no ayah card is on screen (the mushaf views): its reference, the
// translation of the reading language, whether it is bookmarked, the recitation state of its
// play button, and bookmark, copy and share. The reading language is the "locale" setting with
// "system" read as English: the interface language is not consulted.
//
//   AyahActionsModel { id: vm; surah: 2; ayah: 255 }
//   // vm.reference "Al-Baqarah 2:255", vm.verse "2:255", vm.saved, vm.recitation.playing
class AyahActionsModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int surah READ surah WRITE setSurah NOTIFY surahChanged)
  Q_PROPERTY(int ayah READ ayah WRITE setAyah NOTIFY ayahChanged)
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  // "Al-Baqarah 2:255"; also the bookmark's note.
  Q_PROPERTY(QString reference READ reference NOTIFY ayahChanged)
  // "2:255"
  Q_PROPERTY(QString verse READ verse NOTIFY ayahChanged)
  // Indonesian for "id", none for "ar", English otherwise; empty while the text loads.
  Q_PROPERTY(QString translation READ translation NOTIFY textChanged)
  Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)
  Q_PROPERTY(ReaderRecitation* recitation READ recitation CONSTANT)

 public:
  explicit AyahActionsModel(QObject* parent = nullptr);
  AyahActionsModel(StateContainer* container, QObject* parent);

  int surah() const { return _surah; }
  void setSurah(int surah);
  int ayah() const { return _ayah; }
  void setAyah(int ayah);
  QString language() const { return _language; }
  QString reference() const;
  QString verse() const;
  QString translation() const;
  bool saved() const { return _saved; }
  ReaderRecitation* recitation() const { return _recitation; }

  // Pause while this ayah plays, else recite from it to the end of the surah.
  Q_INVOKABLE void play();
  // Adds or removes the bookmark; answers whether it was saved before the tap.
  Q_INVOKABLE QJSValue toggleBookmark();
  // Puts the copy text on the clipboard; false while the text is not there.
  Q_INVOKABLE bool copyToClipboard() const;
  Q_INVOKABLE QVariantMap sharePayload() const;
  // The idle colour of the action icons on the sheet: a muted gold, darker on a light sheet to
  // stay readable.
  Q_INVOKABLE static QColor actionColor(bool dark);
  // The tafsir failure line: the same English words in every interface language.
  Q_INVOKABLE static QString tafsirFailure(const QString& error);

  void classBegin() override;
  void componentComplete() override;

 signals:
  void surahChanged();
  void ayahChanged();
  void languageChanged();
  void textChanged();
  void savedChanged();

 private:
  void refollow();

  int _surah = 0;
  int _ayah = 0;
  VmValue<QString> _language{this, &AyahActionsModel::languageChanged, QStringLiteral("en")};
  VmValue<bool> _saved{this, &AyahActionsModel::savedChanged, false};
  StudyPaneModel* _text = nullptr;
  ReaderRecitation* _recitation = nullptr;
};

// Adds or removes the bookmark of surah:ayah with its note "<surah name> S:A"; answers
// `wasSaved` once the repository has stored it.
QFuture<bool> toggleAyahBookmark(FavoritesRepo& repo, QObject* context, int surah, int ayah, bool wasSaved);
// Puts an ayah's copy text in the reading language on the clipboard.
bool copyAyahToClipboard(const Ayah& ayah, const QString& language);
