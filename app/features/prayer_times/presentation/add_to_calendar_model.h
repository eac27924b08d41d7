#pragma once

#include "app/core/viewmodel/view_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The add-to-calendar sheet: the feed links for the saved place in the settings' language (or
// the interface's for "system") and the system time zone ("UTC" when the host gives none), and
// the export of the next 365 days as an iCalendar file.
class AddToCalendarModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY linksChanged)
  Q_PROPERTY(QString feedUrl READ feedUrl NOTIFY linksChanged)
  Q_PROPERTY(QString webcalUrl READ webcalUrl NOTIFY linksChanged)
  Q_PROPERTY(QString googleUrl READ googleUrl NOTIFY linksChanged)
  Q_PROPERTY(QString outlookUrl READ outlookUrl NOTIFY linksChanged)

 public:
  explicit AddToCalendarModel(QObject* parent = nullptr);
  // A test gives its container and the time zone the host would answer.
  AddToCalendarModel(StateContainer* container, const QString& timeZoneId, QObject* parent);

  bool hasPlace() const { return !_feed.get().isEmpty(); }
  QString feedUrl() const { return _feed; }
  QString webcalUrl() const;
  QString googleUrl() const;
  QString outlookUrl() const;
  QString timeZoneId() const { return _timeZone; }

  // The language of the links and the file: the settings' one, or the interface's for "system".
  QString language() const;

  Q_INVOKABLE void openApple() const;
  Q_INVOKABLE void openGoogle() const;
  Q_INVOKABLE void openOutlook() const;
  // Puts the https feed address on the clipboard; the message to show.
  Q_INVOKABLE QString copyLink() const;
  // Makes the next 365 days' file, asks where to save it and writes it whole; the message to show
  // ("Saved.", "Save failed: ...") or nothing when cancelled.
  Q_INVOKABLE QString saveFile() const;

 signals:
  void linksChanged();

 private:
  void start();
  void rebuild();

  QString _timeZone;
  VmValue<QString> _feed{this, &AddToCalendarModel::linksChanged};
};
