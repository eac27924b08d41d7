#pragma once

#include "app/core/state/state_container.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

#include <functional>

// Opens pages outside the program (articles, the web site, references) in the desktop's browser.
// Only http and https links with a host are handed on; anything else (mailto:, file:, javascript:,
// custom schemes, relative or malformed addresses) is refused with one diagnostic line. The outcome
// of a launch is not reported to the user; a launch the desktop declines writes one line too.
bool isOutsidePageUrl(const QUrl& url);
// True when the link was handed to the desktop and the desktop took it.
bool openOutsidePage(const QUrl& url);

// What hands a link to the desktop (QDesktopServices); tests replace it.
using UrlLauncher = std::function<bool(const QUrl&)>;
extern Provider<UrlLauncher> urlLauncherProvider;

// QML: OutsidePages.open("https://...").
class OutsidePages : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  static OutsidePages* create(QQmlEngine*, QJSEngine*);
  Q_INVOKABLE bool open(const QUrl& url) const { return openOutsidePage(url); }
  // A new mail to the makers' contact address (the only mail address opened).
  Q_INVOKABLE bool mailContact() const;

 private:
  explicit OutsidePages(QObject* parent = nullptr) : QObject(parent) {}
};

// The community invitation (the build setting TAVREL_COMMUNITY_URL) in the browser.
QUrl communityUrl();
bool openCommunity();

// The makers' contact address (the build setting TAVREL_CONTACT_EMAIL) and a new mail to it, the
// one "mailto:" link the program opens.
QString contactEmail();
bool openContactMail();
