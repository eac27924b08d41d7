#pragma once

#include "app/l10n/app_localizations.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The process's localization scope: the AppLocalizations the screens read. The root view sets its
// language from the settings with setLanguageSetting(); every change bumps `revision`, and the QML
// singleton L10n (L10n.qml) reads `revision` in each lookup, so every binding that shows a text is
// evaluated again in the new language.
class LocalizationScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)
  Q_PROPERTY(int revision READ revision NOTIFY languageChanged)

 public:
  static LocalizationScope* instance();
  static LocalizationScope* create(QQmlEngine*, QJSEngine*);

  AppLocalizations localizations() const { return localizations_; }
  // The canonical code of the language in use ("en", "id" or "ar" once resolved).
  QString language() const { return localizations_.languageCode(); }
  int revision() const { return revision_; }

  // The settings value: "system" (the platform's preferred languages against en, id, ar; English
  // when none matches) or a language code. Any code other than the three reads English.
  void setLanguageSetting(const QString& setting);
  // The same with the preferred languages given (for "system"), e.g. by tests.
  void setLanguageSetting(const QString& setting, const QStringList& preferredLanguages);

  Q_INVOKABLE QString t(const QString& key) const { return localizations_.t(key); }
  Q_INVOKABLE QString ayahCount(int n) const { return localizations_.ayahCount(n); }
  Q_INVOKABLE QStringList compassPoints() const { return localizations_.compassPoints(); }
  // A shown number from QML. A binding can hand over NaN or an infinity (a value not there yet,
  // a division by zero): those show nothing; a finite value is cut to whole numbers.
  Q_INVOKABLE QString number(double n) const;
  Q_INVOKABLE QString digits(const QString& text) const { return localizations_.digits(text); }
  Q_INVOKABLE QString clock(const QDateTime& moment) const { return localizations_.clock(moment); }

 signals:
  void languageChanged();

 private:
  explicit LocalizationScope(QObject* parent = nullptr);

  AppLocalizations localizations_;
  int revision_ = 0;
};
