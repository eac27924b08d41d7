#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

// Runs location detection for a screen and saves the place (detectAndSaveLocation). The steps
// after detection are bound to `view`: when that screen is closed meanwhile, nothing is saved and
// `finished` is not emitted.
class LocationDetector : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* view READ view WRITE setView NOTIFY viewChanged)

 public:
  explicit LocationDetector(QObject* parent = nullptr);

  QObject* view() const { return _view; }
  void setView(QObject* view);

  Q_INVOKABLE void start();

 signals:
  void viewChanged();
  // The message to show: "✓ " and the saved place, or why detection failed.
  void finished(bool saved, const QString& message);

 private:
  QPointer<QObject> _view;
};
