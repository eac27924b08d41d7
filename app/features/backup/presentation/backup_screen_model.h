#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"
#include "app/features/backup/data/backup_format.h"

#include <QByteArray>
#include <QJSValue>
#include <QQmlEngine>
#include <QRectF>

#include <optional>

// The backup screen's view model: export, and import in three steps (pick and inspect, confirm,
// import). Only one backup operation runs at a time: a press while one runs (also while a file is
// being picked or the confirmation is open) does nothing. `busy` holds during the export and the
// import proper. Every failure ends in a message and clears `busy`. A picked file is decoded and
// checked once, off the interface thread; the import writes what that check read.
class BackupScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

 public:
  explicit BackupScreenModel(QObject* parent = nullptr);
  BackupScreenModel(StateContainer* container, QObject* parent = nullptr);
  ~BackupScreenModel() override;

  bool busy() const { return _busy; }
  bool running() const { return _running; }
  // The share of the import's rows written, 0 to 1; -1 when no import runs (an export shows no
  // figure).
  double progress() const { return _progress; }

  // Export and share; the Promise answers the message to show ("" when shared).
  Q_INVOKABLE QJSValue exportBackup(const QRectF& origin);
  // Picks and inspects a file; the Promise answers null (nothing picked, or an operation runs),
  // { error } or { from, lines } for the confirmation.
  Q_INVOKABLE QJSValue pickBackup();
  // After the confirmation: true imports the picked bytes (the Promise answers { title, text } or
  // { error }), false drops them (answers null).
  Q_INVOKABLE QJSValue confirmImport(bool restore);

  // The same steps as futures, for tests (each answers a map as above, or an invalid QVariant).
  QFuture<QString> exportNow(std::optional<QRect> origin);
  QFuture<QVariant> pickNow();
  QFuture<QVariant> importNow(bool restore);

 signals:
  void busyChanged();
  void progressChanged();

 private:
  void finish();
  VmValue<bool> _busy{this, &BackupScreenModel::busyChanged, false};
  bool _running = false;
  VmValue<double> _progress{this, &BackupScreenModel::progressChanged, -1.0};
  std::shared_ptr<const BackupService::Parsed> _picked;
};
