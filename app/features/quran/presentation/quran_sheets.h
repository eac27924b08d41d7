#pragma once

#include "app/core/state/state_container.h"
#include "app/shared_ui/share_ayah.h"

#include <QFuture>
#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>

#include <functional>
#include <memory>

class QJSEngine;

// The sheets the Qur'an reading screens open for one ayah or surah, for QML. Each answers a
// promise once its sheet has closed (or at once when nothing opens).
//
//   QuranSheets._showRepeatLoopPicker(button, 2, 255)  // repeat-loop picker, then the loop
//   QuranSheets.showTafsirSheet(button, 2, 255)        // the tafsir sheet
//   QuranSheets.showAyahActionsSheet(star, 2, 255)     // actions and tafsir of one ayah
//   QuranSheets.showSurahSummary(page, 2)              // the summary sheet (interface language)
//   QuranSheets.showKhatamCelebration(page, 3)         // the completed khatam's dialog
//   ShareAyah.showShareAyahPicker(button, QuranSheets.ayahSharePayload(ayah, language))
class QuranSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;

  // The repeat-loop picker of ayah surah:ayah. Start closes it, stores both choices and, once
  // they are stored, loops the ayah; Cancel or a dismissal changes nothing.
  Q_INVOKABLE QJSValue _showRepeatLoopPicker(QQuickItem* context, int surah, int ayah);
  // The tafsir sheet of ayah surah:ayah.
  Q_INVOKABLE QJSValue showTafsirSheet(QQuickItem* context, int surah, int ayah);
  // The actions and tafsir of ayah surah:ayah, for the views that show no ayah cards.
  Q_INVOKABLE QJSValue showAyahActionsSheet(QQuickItem* context, int surah, int ayah);
  // Waits for the summaries, then opens the summary sheet of the surah in the interface language;
  // nothing opens when the surah has no summary or `context` has left the screen meanwhile.
  Q_INVOKABLE QJSValue showSurahSummary(QQuickItem* context, int surah);
  // The khatam celebration for the completion `number` (completed cycles, the new one included);
  // answers once the dialog has closed.
  Q_INVOKABLE QJSValue showKhatamCelebration(QQuickItem* context, int number);

  // The add-to-playlist sheet for verses ("2:255"): answers true when it closed after adding
  // verses, false otherwise; an empty list answers false at once and opens nothing. One verse
  // gets the tick rows, several the add rows.
  Q_INVOKABLE QJSValue showAddToPlaylistSheet(QQuickItem* context, const QStringList& verses);
  // The playlist name dialog: the name trimmed, or undefined (cancelled, or blank).
  Q_INVOKABLE QJSValue _askName(QQuickItem* context, const QString& title, const QString& initial);

  // The share payload of an ayah given as an object with the fields of Ayah (surah, ayah, arabic,
  // transliterationEn, transliterationId, translationEn, translationId).
  Q_INVOKABLE QJSValue ayahSharePayload(const QJSValue& ayah, const QString& language) const;
  // The reading language of the Qur'an screens (see readingLanguage in share_ayah.h).
  Q_INVOKABLE QString readingLanguage(const QString& localeSetting, const QString& interfaceLanguage) const;
  // "Al-Baqarah 2:255": the surah's transliterated name, a space, surah:ayah.
  Q_INVOKABLE QString ayahLabel(int surah, int ayah) const;
  // The surah's transliterated name (empty outside 1..114).
  Q_INVOKABLE QString surahName(int surah) const;
  // A switch's "Enable …" title as the name of what it turns on.
  Q_INVOKABLE QString withoutEnablePrefix(const QString& text) const;

  // Called with the picker's answer ({reps, gap}, or undefined when it was not started).
  Q_INVOKABLE void _loopChosen(int surah, int ayah, const QJSValue& choice);
};

class SettingsController;
struct AyahLoop;

// Start of the repeat-loop picker: stores the repetitions (-1 endless) and the gap through
// SettingsController::mutate and, once stored, plays the loop. True when the loop was started;
// false (and one diagnostic line) when the settings could not be stored: no loop then.
using AyahLoopPlayer = std::function<void(const AyahLoop&)>;
QFuture<bool> startAyahLoop(const std::shared_ptr<SettingsController>& settings, AyahLoopPlayer play,
                            const AyahLoop& loop);
// The same with the process's settings and recitation player.
QFuture<bool> startAyahLoop(StateContainer& container, const AyahLoop& loop);
