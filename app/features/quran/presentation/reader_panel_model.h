#pragma once

#include "app/core/viewmodel/view_model.h"

#include <QMetaObject>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The reader's actions on the whole surah, for its actions panel: count it towards the khatam,
// download its recitation, mark it a favourite; and where the page view and presentation open.
// It lives with the reader, so the download's messages reach the reader after the panel closed
// and stop when the reader does.
class ReaderPanelModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int surah READ surah WRITE setSurah NOTIFY surahChanged)
  Q_PROPERTY(bool downloaded READ downloaded NOTIFY downloadedChanged)
  Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)
  // Set once the surah was added to the khatam from the panel; cleared with a new surah.
  Q_PROPERTY(bool addedToKhatam READ addedToKhatam NOTIFY addedToKhatamChanged)
  Q_PROPERTY(QString webDomain READ webDomain CONSTANT)
  // The stored auto-scroll pace in ayahs a minute.
  Q_PROPERTY(int pace READ pace NOTIFY paceChanged)

 public:
  explicit ReaderPanelModel(QObject* parent = nullptr);
  ReaderPanelModel(StateContainer* container, QObject* parent);

  int surah() const { return _surah; }
  void setSurah(int surah);
  bool downloaded() const { return _downloaded; }
  bool favorite() const { return _favorite; }
  bool addedToKhatam() const { return _addedToKhatam; }
  static QString webDomain();
  int pace() const { return _pace; }

  // The ayah the page view and presentation open at: the tracked ayah when there is one, else
  // the one asked for, else 1.
  Q_INVOKABLE static int openingAyah(int tracked, int target);
  Q_INVOKABLE static int pageFor(int surah, int ayah);
  // A switch's label without its leading "Enable " or "Aktifkan ".
  Q_INVOKABLE static QString withoutEnablePrefix(const QString& text);

  Q_INVOKABLE void addToKhatam();
  Q_INVOKABLE void download();
  Q_INVOKABLE void toggleFavorite();
  // Stores the pace the speed sheet answered (not awaited).
  Q_INVOKABLE void storePace(int pace);

 signals:
  void surahChanged();
  void downloadedChanged();
  void favoriteChanged();
  void addedToKhatamChanged();
  void paceChanged();
  // A message for the bottom of the reader.
  void message(const QString& text, int durationMs);

 private:
  void followDownloaded();
  void followFavorite();

  int _surah = 0;
  VmValue<bool> _downloaded{this, &ReaderPanelModel::downloadedChanged, false};
  VmValue<bool> _favorite{this, &ReaderPanelModel::favoriteChanged, false};
  VmValue<bool> _addedToKhatam{this, &ReaderPanelModel::addedToKhatamChanged, false};
  VmValue<int> _pace{this, &ReaderPanelModel::paceChanged, 40};
  QMetaObject::Connection _downloadedConnection;
};
