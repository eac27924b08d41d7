/*
 * Keeps the two screen stacks of the program and changes them on navigation. Locations are
 * resolved through the route table; entries marked as inside the shell go to the shell's stack,
 * the others to the window's. The shell is itself one entry, and while present it is the first of
 * the window's stack; the shell's stack has entries exactly then. Each change notes the old
 * location, alters the stacks and then announces what happened, so listeners see the finished
 * state.
 */
#include "app/core/routing/router.h"

#include "app/core/preview/preview_options.h"
#include "app/core/routing/home_shell.h"

namespace {
// Has no location or path of its own, which is why location() and path() read the shell's stack
// while this entry is on top.
RouteEntry shellEntry() {
  RouteEntry e;
  e.screen = QString::fromLatin1(Router::kShellScreen);
  e.qml = RouteTable::qmlUrl("core/routing/HomeShell.qml");
  e.inShell = false;
  return e;
}

QVariantList toVariants(const std::vector<RouteEntry>& entries) {
  QVariantList list;
  for (const auto& e : entries) list << e.toVariant();
  return list;
}
}  // namespace

Provider<std::shared_ptr<Router>> routerProvider("router", [](Ref<std::shared_ptr<Router>>&) {
  // A page rendered outside the program may ask for another start location.
  const auto& preview = previewOptions();
  const QString start = preview && !preview->route.isEmpty() ? preview->route : QString::fromLatin1(RouteTable::kStart);
  return std::make_shared<Router>(start);
});

// The last entry decides for the whole stack, so a parent must lie on the same side of the shell
// as its sub-route. The fallback always resolves, which makes the dereference valid.
Router::Stacks Router::resolveStacks(const QString& location) {
  auto stack = RouteTable::resolve(location);
  if (!stack) stack = RouteTable::resolve(QString::fromLatin1(RouteTable::kFallback));
  if (stack->back().inShell) return {{shellEntry()}, std::move(*stack)};
  return {std::move(*stack), {}};
}

Router::Router(const QString& start, QObject* parent) : QObject(parent) {
  Stacks stacks = resolveStacks(start);
  _top = std::move(stacks.top);
  _shell = std::move(stacks.shell);
}

Router* Router::create(QQmlEngine* qml, QJSEngine*) {
  Router* router = nullptr;
  if (auto* container = StateContainer::instance()) {
    router = container->read(routerProvider).get();
    // The provider's shared_ptr owns this router; without this call the QML engine would take
    // ownership of the singleton and delete it too.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
  } else {
    router = new Router(QString::fromLatin1(RouteTable::kStart), qml);  // a page shown on its own
  }
  return router;
}

bool Router::shellOnTop() const { return !_top.empty() && _top.back().screen == QLatin1String(kShellScreen); }

QString Router::location() const {
  if (shellOnTop()) return _shell.empty() ? QString() : _shell.back().location;
  return _top.empty() ? QString() : _top.back().location;
}

QString Router::path() const {
  if (shellOnTop()) return _shell.empty() ? QString() : _shell.back().path;
  return _top.empty() ? QString() : _top.back().path;
}

bool Router::canPop() const { return _top.size() > 1 || (shellOnTop() && _shell.size() > 1); }

// Example: a sole shell screen whose path differs from its tab's route gets that route; on the
// tab's route itself the result is empty.
QString Router::upLocation() const {
  if (canPop() || !shellOnTop()) return {};
  const QString here = path();
  const QString tab = HomeShell::tabRoute(HomeShell::tabIndexFor(here));
  return here == tab ? QString() : tab;
}

QVariantList Router::topStackVariant() const { return toVariants(_top); }
QVariantList Router::shellStackVariant() const { return toVariants(_shell); }

void Router::go(const QString& location) {
  Stacks stacks = resolveStacks(location);
  const QString before = this->location();
  if (!stacks.shell.empty()) {
    // Taken before the stacks are overwritten. If the shell was already the only window screen,
    // the window's stack is the same as before and needs no signal.
    const bool shellWasOnlyScreen = _top.size() == 1 && shellOnTop();
    _top = std::move(stacks.top);
    _shell = std::move(stacks.shell);
    announce(before, shellWasOnlyScreen ? QString() : QStringLiteral("replace"), QStringLiteral("replace"));
  } else {
    const bool hadShell = !_shell.empty();
    _top = std::move(stacks.top);
    _shell.clear();
    announce(before, QStringLiteral("replace"), hadShell ? QStringLiteral("replace") : QString());
  }
}

QVariantMap Router::stacksFor(const QString& location) const {
  const Stacks stacks = resolveStacks(location);
  return {{QStringLiteral("top"), toVariants(stacks.top)}, {QStringLiteral("shell"), toVariants(stacks.shell)}};
}

void Router::push(const QString& location) {
  auto stack = RouteTable::resolve(location);
  if (!stack) return go(QString::fromLatin1(RouteTable::kFallback));
  // Only the requested screen is pushed; a parent from the resolved stack is dropped, since the
  // current screens already lie below.
  RouteEntry entry = std::move(stack->back());
  const QString before = this->location();
  if (!entry.inShell) {
    _top.push_back(std::move(entry));
    return announce(before, QStringLiteral("push"), QString());
  }
  // A shell screen goes on the shell's stack: close full-window screens above the shell first.
  const auto shellAt = std::find_if(_top.begin(), _top.end(),
                                    [](const RouteEntry& e) { return e.screen == QLatin1String(kShellScreen); });
  // With no shell open there is no stack to push on, so go() creates the shell, along with any
  // parent.
  if (shellAt == _top.end()) return go(location);
  const bool closedAbove = shellAt + 1 != _top.end();
  _top.erase(shellAt + 1, _top.end());
  _shell.push_back(std::move(entry));
  // Closing is reported as "replace" because several screens may have gone at once, which a single
  // "pop" would not describe.
  announce(before, closedAbove ? QStringLiteral("replace") : QString(), QStringLiteral("push"));
}

bool Router::back() {
  const QString before = location();
  // Screens above the shell close before the shell's own stack is touched.
  if (_top.size() > 1) {
    _top.pop_back();
    announce(before, QStringLiteral("pop"), QString());
    return true;
  }
  if (shellOnTop() && _shell.size() > 1) {
    _shell.pop_back();
    announce(before, QString(), QStringLiteral("pop"));
    return true;
  }
  return false;
}

void Router::replace(const QString& location) {
  auto stack = RouteTable::resolve(location);
  if (!stack) return go(QString::fromLatin1(RouteTable::kFallback));
  RouteEntry entry = std::move(stack->back());
  const QString before = this->location();
  // Only the top entry is exchanged; those below stay, yet the signal is "replace" as for a new
  // stack.
  if (entry.inShell && shellOnTop() && _shell.size() > 1) {
    _shell.back() = std::move(entry);
    return announce(before, QString(), QStringLiteral("replace"));
  }
  if (!entry.inShell && _top.size() > 1 && !shellOnTop()) {
    _top.back() = std::move(entry);
    return announce(before, QStringLiteral("replace"), QString());
  }
  if (entry.inShell && shellOnTop() && _shell.size() == 1) {
    _shell = {std::move(entry)};
    return announce(before, QString(), QStringLiteral("replace"));
  }
  // Reached when the location belongs to the other stack, or when a lone full-window screen has
  // nothing below it.
  push(location);
}

// An empty word means that stack is unchanged. The stack signals come first, and locationChanged
// follows even for an equal location, because canPop and upLocation also depend on it.
void Router::announce(const QString& before, const QString& topHow, const QString& shellHow) {
  if (!topHow.isEmpty()) emit topStackChanged(topHow);
  if (!shellHow.isEmpty()) emit shellStackChanged(shellHow);
  if (location() != before || !topHow.isEmpty() || !shellHow.isEmpty()) emit locationChanged(location());
}
