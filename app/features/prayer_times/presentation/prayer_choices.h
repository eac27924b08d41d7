#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The options and texts of the prayer choosers for QML (PrayerPickers.qml): methods and Asr rules
// by their enum names, Imsak offsets as minutes, each text in the interface language.
class PrayerChoices : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static PrayerChoices* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE QStringList calcMethods() const;
  Q_INVOKABLE QString calcMethodLabel(const QString& name) const;
  Q_INVOKABLE QString calcMethodDescription(const QString& name) const;
  Q_INVOKABLE QStringList asrMethods() const;
  Q_INVOKABLE QString asrMethodLabel(const QString& name) const;
  Q_INVOKABLE QString asrMethodDescription(const QString& name) const;
  Q_INVOKABLE QVariantList imsakOffsets() const;
  Q_INVOKABLE QString imsakOffsetLabel(qint64 minutes) const;
  Q_INVOKABLE QString imsakOffsetDescription(qint64 minutes) const;

  // The Imsak setting as a plain number (the settings hold it as a 64-bit integer, which QML
  // tooling reads poorly); setting it stores the change.
  Q_PROPERTY(int imsakOffset READ imsakOffset WRITE setImsakOffset NOTIFY imsakOffsetChanged)
  int imsakOffset() const;
  void setImsakOffset(int minutes);

 signals:
  void imsakOffsetChanged();

 private:
  explicit PrayerChoices(QObject* parent);
};
