#pragma once

#include "app/core/state/state_container.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/quran/playlists_store.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/l10n/app_localizations.h"

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>

#include <optional>
#include <vector>

// The texts and the play rule of the playlist screens and sheets.
namespace playlists_ui {
// "Al-Baqarah 2:255": the surah's transliterated name, a blank, surah:ayah.
QString ayahLabel(const VerseRef& ref);
// One unbroken run within one surah: "Al-Baqarah 2:1–5" (one verse: its ayahLabel); otherwise the
// verse-count text of the number of references.
QString refsLabel(std::vector<VerseRef> refs, const AppLocalizations& texts);
// "playlistCount" with the ayah-count phrase of n.
QString countText(int n, const AppLocalizations& texts);
}  // namespace playlists_ui

// The Arabic text of one verse for the playlist rows: empty until loaded and when it cannot be
// loaded. One cell per verse, kept once read, so the rows never load a surah twice.
struct AyahArabicFamily {
  const Provider<std::optional<QString>>& operator()(const VerseRef& ref) const;
};
extern const AyahArabicFamily ayahArabicProvider;

// The texts and actions of the playlist screens for QML. Verses are their text forms ("2:255").
//   PlaylistTexts.refsLabel(["2:5", "2:3", "2:4"])   // "Al-Baqarah 2:3–5"
//   PlaylistTexts.play(items, repeatEach, 0)
class PlaylistTexts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QString ayahLabel(const QString& verse) const;
  Q_INVOKABLE QString refsLabel(const QStringList& verses) const;
  Q_INVOKABLE QString countText(int n) const;
  // "Add {count}" with the ayah-count phrase of the number of verses a playlist does not hold yet
  // (0: none missing).
  Q_INVOKABLE int missingCount(const QStringList& playlistItems, const QStringList& verses) const;
  // The "undo" actions of the add sheets, which run after the sheet has gone (store only).
  Q_INVOKABLE void removeRefs(const QString& id, const QStringList& verses) const;
  Q_INVOKABLE void deletePlaylist(const QString& id) const;
  // Plays the verses in order, each `repeatEach` times, from `startIndex`.
  Q_INVOKABLE void play(const QStringList& verses, int repeatEach, int startIndex) const;
};

// The Arabic line of one verse row; follows that verse's cached cell.
//   AyahArabicLine { id: line; verse: "2:255" }   Text { text: line.text }
class AyahArabicLine : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString verse READ verse WRITE setVerse NOTIFY verseChanged)
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
 public:
  explicit AyahArabicLine(QObject* parent = nullptr);
  AyahArabicLine(StateContainer* container, QObject* parent);
  QString verse() const { return _verse; }
  void setVerse(const QString& verse);
  QString text() const { return _text; }

 signals:
  void verseChanged();
  void textChanged();

 private:
  QString _verse;
  VmValue<QString> _text{this, &AyahArabicLine::textChanged};
};

// The recitation's current verse ("2:255") for the highlight of the playlist rows; empty when
// nothing or a whole surah is current. Announced only when the verse changes.
class RecitedVerse : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString verse READ verse NOTIFY verseChanged)
 public:
  explicit RecitedVerse(QObject* parent = nullptr);
  RecitedVerse(StateContainer* container, QObject* parent);
  QString verse() const { return _verse; }

 signals:
  void verseChanged();

 private:
  void attach();
  VmValue<QString> _verse{this, &RecitedVerse::verseChanged};
  std::shared_ptr<QuranAudioController> _controller;
  QMetaObject::Connection _connection;
};
