/*
 * Hands web links and the contact mail to the desktop through one replaceable launcher.
 * openOutsidePage tests the address before it calls launch; openContactMail calls launch directly,
 * because a mailto: address would fail that test.
 */
#include "app/core/util/outside_pages.h"

#include "app/core/util/diag.h"

#include <QDesktopServices>

Q_LOGGING_CATEGORY(lcLinks, "tavrel.links")

namespace {
// Enough of the address to recognise it in a log, without credentials or a page's worth of text.
QString shown(const QUrl& url) {
  const QString text = url.toDisplayString(QUrl::RemoveUserInfo);
  return text.size() > 120 ? text.left(120) + u'…' : text;
}

bool openOnDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }
}  // namespace

Provider<UrlLauncher> urlLauncherProvider("urlLauncher", [](Ref<UrlLauncher>&) { return UrlLauncher(openOnDesktop); });

bool isOutsidePageUrl(const QUrl& url) {
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme().toLower();
  return (scheme == u"https" || scheme == u"http") && !url.host().isEmpty();
}

namespace {
bool launch(const QUrl& url) {
  auto* container = StateContainer::instance();
  // With no container the desktop launcher is used directly, so a link can still be opened.
  const UrlLauncher launch = container ? container->read(urlLauncherProvider) : UrlLauncher(openOnDesktop);
  bool opened = false;
  try {
    opened = launch(url);
  } catch (...) {
    diag(lcLinks(), "open failed", describeCurrentException());
    // Returning here keeps a launcher that threw from being logged a second time below.
    return false;
  }
  if (!opened) diag(lcLinks(), "open failed", shown(url));
  return opened;
}
}  // namespace

bool openOutsidePage(const QUrl& url) {
  if (!isOutsidePageUrl(url)) {
    diag(lcLinks(), "refused to open", shown(url));
    return false;
  }
  return launch(url);
}

QString contactEmail() { return QStringLiteral(TAVREL_CONTACT_EMAIL); }

bool openContactMail() { return launch(QUrl(QStringLiteral("mailto:") + contactEmail())); }

bool OutsidePages::mailContact() const { return openContactMail(); }

// The constructor is private, so the QML engine obtains the singleton through this factory and
// takes ownership of it.
OutsidePages* OutsidePages::create(QQmlEngine*, QJSEngine*) { return new OutsidePages(); }

QUrl communityUrl() { return QUrl(QStringLiteral(TAVREL_COMMUNITY_URL)); }

bool openCommunity() { return openOutsidePage(communityUrl()); }
