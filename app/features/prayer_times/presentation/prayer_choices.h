#pragma once

#include "app/core/viewmodel/vm_value.h"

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

  // The stored choices' labels in the interface language, for the rows that show them.
  Q_PROPERTY(QString calcMethodText READ calcMethodText NOTIFY calcMethodTextChanged)
  Q_PROPERTY(QString asrMethodText READ asrMethodText NOTIFY asrMethodTextChanged)
  Q_PROPERTY(QString imsakOffsetText READ imsakOffsetText NOTIFY imsakOffsetTextChanged)
  QString calcMethodText() const { return _calcMethodText; }
  QString asrMethodText() const { return _asrMethodText; }
  QString imsakOffsetText() const { return _imsakOffsetText; }

 signals:
  void imsakOffsetChanged();
  void calcMethodTextChanged();
  void asrMethodTextChanged();
  void imsakOffsetTextChanged();

 private:
  explicit PrayerChoices(QObject* parent);
  void relabel();

  VmValue<QString> _calcMethodText{this, &PrayerChoices::calcMethodTextChanged};
  VmValue<QString> _asrMethodText{this, &PrayerChoices::asrMethodTextChanged};
  VmValue<QString> _imsakOffsetText{this, &PrayerChoices::imsakOffsetTextChanged};
};
