/*
 * Maps a location to its tab and layout, and turns back requests and notification taps into
 * navigation. The tab index and layout flags are computed from the current location on each read,
 * so setLocation is what changes them. A back request goes down a chain: the visible screen's
 * hook, then the router's stack, then onWillPop, which remembers the last press on Home. When a
 * state container exists, the shell listens for taps from its construction to its destruction.
 */
#include "app/core/routing/home_shell.h"

#include "app/core/routing/back_hooks.h"
#include "app/core/routing/notification_tap.h"
#include "app/core/routing/router.h"
#include "app/core/util/outside_pages.h"

#include <array>

namespace {
// The position here is the tab index, read in both directions by tabIndexFor and tabRoute.
const std::array<const char*, 5> kTabRoutes = {"/home", "/quran", "/shalat", "/more", "/settings"};

struct Owner {
  const char* prefix;
  int tab;
};
constexpr Owner kOwners[] = {
    {"/quran", 1},       {"/khatam", 1}, {"/shalat", 2},  {"/prayer", 2},    {"/qibla", 2},         {"/more", 3},
    {"/calendar", 3},    {"/tasbih", 3}, {"/dua", 3},     {"/hadith", 3},    {"/library", 3},       {"/names", 3},
    {"/narratives", 3},  {"/fiqh", 3},   {"/fatwa", 3},   {"/favorites", 3}, {"/news", 3},          {"/zakat", 3},
    {"/inheritance", 3}, {"/hajj", 3},   {"/ramadan", 3}, {"/settings", 4},  {"/notifications", 4},
};
}  // namespace

HomeShell::HomeShell(QObject* parent) : QObject(parent) {
  if (auto* container = StateContainer::instance()) listenForTaps(container->read(notificationTapSourceProvider));
}

HomeShell::~HomeShell() {
  // The listener count lives in the shared source, which can outlive the shell and would otherwise
  // go on counting it.
  if (_taps) _taps->stopListening();
}

void HomeShell::listenForTaps(const std::shared_ptr<NotificationTapSource>& source) {
  if (_taps) _taps->stopListening();
  _taps = source;
  auto route = [this](const QString& payload) {
    routeNotificationTap(
        payload,
        [this](const QString& location) {
          // Looked up at each tap, so a router given later through setRouter is used.
          if (auto* r = router()) r->go(location);
        },
        [](const QUrl& url) { openOutsidePage(url); });
  };
  connect(source.get(), &NotificationTapSource::tapped, this, route);
  if (const auto kept = source->listen()) route(*kept);
}

int HomeShell::tabIndexFor(const QString& location) {
  for (std::size_t i = 0; i < kTabRoutes.size(); ++i) {
    if (location == QLatin1String(kTabRoutes[i])) return static_cast<int>(i);
  }
  // Plain starts, tested before the table: "/surah/12" gives 1, while a bare "/surah" matches
  // nothing and gives 0.
  if (location.startsWith(QStringLiteral("/surah/")) || location.startsWith(QStringLiteral("/mushaf")) ||
      location.startsWith(QStringLiteral("/playlists")))
    return 1;
  for (const auto& owner : kOwners) {
    const QLatin1String prefix(owner.prefix);
    // Matches whole path segments: "/news/5" belongs to tab 3, but "/newsletter" does not and
    // falls through to 0.
    if (location == prefix || location.startsWith(prefix + QLatin1Char('/'))) return owner.tab;
  }
  return 0;
}

QString HomeShell::tabRoute(int index) {
  if (index < 0 || index >= static_cast<int>(kTabRoutes.size())) return QString::fromLatin1(kTabRoutes[0]);
  return QString::fromLatin1(kTabRoutes[static_cast<std::size_t>(index)]);
}

double HomeShell::readableContentWidth(double available) {
  if (!(available > kReadableWidth)) return available;  // also for NaN
  return kReadableWidth;
}

void HomeShell::setLocation(const QString& location) {
  if (location == _location) return;
  _location = location;
  emit locationChanged();
}

bool HomeShell::showTabs() const {
  return _location != u"/qibla" && _location != u"/qibla/ar" && _location != u"/mushaf";
}

bool HomeShell::fullWidth() const {
  return _location == u"/home" || _location == u"/mushaf" || _location == u"/qibla/ar";
}

HomeShell::WillPop HomeShell::onWillPop(const QDateTime& now) {
  // A location that no tab claims has index 0 and is treated like Home.
  if (tabIndexFor(_location) >= 1) return WillPop::goHome;
  // The window starts at the press that showed the hint. Presses at 0 and 2000 ms leave; at 0 and
  // 2001 ms the second shows the hint again and starts a new window.
  if (!_lastBackPressAt || _lastBackPressAt->msecsTo(now) > kExitWindowMs) {
    _lastBackPressAt = now;
    return WillPop::showHint;
  }
  return WillPop::leave;
}

Router* HomeShell::router() const {
  // A router set by hand wins over the container's. The result may be null, so callers test it.
  if (_router) return _router;
  auto* container = StateContainer::instance();
  return container ? container->read(routerProvider).get() : nullptr;
}

void HomeShell::goTab(int index) {
  if (auto* r = router()) r->go(tabRoute(index));
}

void HomeShell::requestBack() {
  // The topmost screen first: it may have a page of its own to close.
  if (BackHooks::instance()->offer()) return;
  Router* r = router();
  // Without a router nothing is popped, but the press still reaches onWillPop, so the hint and
  // leaving keep working.
  if (r && r->back()) return;
  switch (onWillPop(_clock ? _clock() : QDateTime::currentDateTime())) {
    case WillPop::goHome:
      if (r) r->go(QStringLiteral("/home"));
      break;
    case WillPop::showHint: emit exitHintRequested(); break;
    case WillPop::leave: emit leaveRequested(); break;
  }
}
