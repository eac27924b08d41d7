/*
 * Brings the window forward with the adhan card as a route: the due event, the style and the way
 * back travel in the location's query. Compact mode is left first; then the visibility and the
 * current location are read, the window is shown and raised, and the router goes to the new
 * location. The provider hands this out as a callable bound to its container, which must outlive
 * it.
 */
#include "app/core/routing/router.h"
#include "app/desktop/compact_controller.h"
#include "app/desktop/desktop_adhan_host.h"
#include "app/platform/window_gateway.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// Where the card returns to: a card already up keeps its own origin (none when it had none),
// otherwise the whole current location.
std::optional<QString> originOf(const QString& location) {
  if (location.isEmpty()) return std::nullopt;
  const QUrl url(location);
  if (url.path() != u"/adhan") return location;
  const QUrlQuery query(url);
  if (!query.hasQueryItem(QStringLiteral("from"))) return std::nullopt;
  return query.queryItemValue(QStringLiteral("from"), QUrl::FullyDecoded);
}

}  // namespace

QString adhanCardLocation(const EngineEvent& event, AdhanCardStyle style, const std::optional<QString>& from,
                          bool hide) {
  QUrlQuery query;
  auto add = [&query](const QString& key, const QString& value) {
    // Encoded by hand so that an origin with its own query stays one value: "/a?b=1&c=2" goes in
    // as "%2Fa%3Fb%3D1%26c%3D2", and its "&" does not start another item.
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
  };
  add(QStringLiteral("prayer"), event.prayer);
  add(QStringLiteral("at"), QString::number(event.at.toMSecsSinceEpoch()));
  add(QStringLiteral("prayerAt"), QString::number(event.prayerAt.toMSecsSinceEpoch()));
  add(QStringLiteral("style"), enumName(style));
  add(QStringLiteral("from"), from.value_or(QStringLiteral("/home")));
  if (hide) add(QStringLiteral("hide"), QStringLiteral("1"));
  return QStringLiteral("/adhan?") + query.toString(QUrl::FullyEncoded);
}

QFuture<void> presentAdhanCard(StateContainer& container, const EngineEvent& event, AdhanCardStyle style) {
  StateContainer* c = &container;
  // A compact window (quick panel, mini player) gives back the normal one first.
  return c->read(compactControllerProvider)->exit().then(c, [c, event, style] {
    auto window = c->read(windowGatewayProvider);
    auto router = c->read(routerProvider);
    // Read before showAndFocus: afterwards the window would count as visible and the "hide" item
    // would be lost.
    const bool wasHidden = !window->isVisible();
    const std::optional<QString> from = originOf(router->location());
    window->showAndFocus();
    if (style == AdhanCardStyle::fullScreen) {
      window->setFullScreen(true);
    } else {
      window->setAlwaysOnTop(true);
    }
    router->go(adhanCardLocation(event, style, from, wasHidden));
  });
}

Provider<AdhanCardPresenter> adhanCardPresenterProvider("adhanCardPresenter", [](Ref<AdhanCardPresenter>& ref) {
  StateContainer* c = &ref.container();
  return AdhanCardPresenter(
      [c](const EngineEvent& event, AdhanCardStyle style) { return presentAdhanCard(*c, event, style); });
});
