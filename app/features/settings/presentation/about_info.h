#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

// What the about and sources screens show of the build: version, web domain, the makers' page,
// the contact address and the credits.
class AboutInfo : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // "v1.8.3 · build 24" in the interface language and its digits
  Q_PROPERTY(QString versionLine READ versionLine NOTIFY sourceGroupsChanged)
  Q_PROPERTY(QString webDomain READ webDomain CONSTANT)
  Q_PROPERTY(QString makersUrl READ makersUrl CONSTANT)
  Q_PROPERTY(QString contactEmail READ contactEmail CONSTANT)
  // [{ title, credits: [{ title, subtitle, link }] }] with subtitles in the interface language.
  Q_PROPERTY(QVariantList sourceGroups READ sourceGroups NOTIFY sourceGroupsChanged)

 public:
  static AboutInfo* create(QQmlEngine*, QJSEngine*);

  QString versionLine() const;
  static QString webDomain();
  static QString makersUrl();
  static QString contactEmail();

  QVariantList sourceGroups() const;

 signals:
  void sourceGroupsChanged();

 private:
  explicit AboutInfo(QObject* parent = nullptr);
};
