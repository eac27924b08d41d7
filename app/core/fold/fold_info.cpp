/*
 * Derives one fold posture from the reported display features and answers two layout questions
 * from it: whether a route shows its tabletop layout, and where two panes split at the hinge.
 * FoldScope objects hold no fold data of their own. They read process-wide state: the injected
 * information and the dismissed routes kept in the state container. inject and dismissTabletop
 * write that state first and then emit infoChanged on the registered scopes, so that QML bindings
 * read the new values. There is no locking, so calls belong on one thread.
 */
#include "app/core/fold/fold_info.h"

#include <cmath>

QString foldPostureName(FoldPosture posture) {
  switch (posture) {
    case FoldPosture::none: return QStringLiteral("none");
    case FoldPosture::flat: return QStringLiteral("flat");
    case FoldPosture::book: return QStringLiteral("book");
    case FoldPosture::tabletop: return QStringLiteral("tabletop");
  }
  // Reached only by a value outside the enumerators, since each case returns.
  return QStringLiteral("none");
}

QString FoldInfo::toString() const {
  QString h = QStringLiteral("null");
  if (hinge) {
    h = QStringLiteral("Rect.fromLTRB(%1, %2, %3, %4)")
            .arg(hinge->left(), 0, 'f', 1)
            .arg(hinge->top(), 0, 'f', 1)
            .arg(hinge->right(), 0, 'f', 1)
            .arg(hinge->bottom(), 0, 'f', 1);
  }
  return QStringLiteral("FoldInfo(FoldPosture.") + foldPostureName(posture) + QStringLiteral(", ") + h + u')';
}

FoldInfo foldInfoFrom(const std::vector<DisplayFeature>& features) {
  for (const auto& f : features) {
    if (f.type != DisplayFeature::Type::fold && f.type != DisplayFeature::Type::hinge) continue;
    // Equal sides count as vertical. A fold of 0 x 800 is vertical, one of 800 x 0 is not.
    const bool vertical = f.bounds.height() >= f.bounds.width();
    if (f.state == DisplayFeature::State::postureHalfOpened) {
      return FoldInfo{vertical ? FoldPosture::book : FoldPosture::tabletop, f.bounds};
    }
    // A horizontal feature that is not half-opened decides nothing, so the loop goes on to the
    // next one. An unknown state is treated like the flat one here.
    if (vertical) return FoldInfo{FoldPosture::flat, f.bounds};
  }
  return FoldInfo{};
}

const QSet<QString>& tabletopRoutes() {
  static const QSet<QString> routes{QStringLiteral("/home"), QStringLiteral("/mushaf"), QStringLiteral("/qibla"),
                                    QStringLiteral("/tasbih")};
  return routes;
}

bool tabletopActive(const FoldInfo& info, const QString& routePath, const QSet<QString>& dismissed) {
  return info.posture == FoldPosture::tabletop && tabletopRoutes().contains(routePath) &&
         !dismissed.contains(routePath);
}

Provider<QSet<QString>> tabletopDismissedProvider("tabletopDismissed",
                                                  [](Ref<QSet<QString>>&) { return QSet<QString>{}; });

std::optional<FoldSplitLayout> foldSplitLayout(const FoldInfo& info, const std::optional<QRectF>& localHinge,
                                               qreal availableWidth) {
  if (info.posture != FoldPosture::flat && info.posture != FoldPosture::book) return std::nullopt;
  if (!localHinge) return std::nullopt;
  // Both panes need at least 200. With a width of 1000 and a hinge from 480 to 520, the start pane
  // gets 480, the gap is 40 and 480 remain for the end pane; a hinge starting at 190 gives no
  // split.
  if (localHinge->left() < 200 || localHinge->right() > availableWidth - 200) return std::nullopt;
  return FoldSplitLayout{localHinge->left(), localHinge->width()};
}

namespace {
std::optional<FoldInfo>& injectedInfo() {
  static std::optional<FoldInfo> info;
  return info;
}
// Pointers are not owned: the constructor adds a scope and the destructor removes it, so the list
// names only living scopes.
QList<FoldScope*>& scopes() {
  static QList<FoldScope*> list;
  return list;
}
}  // namespace

FoldScope::FoldScope(QObject* parent) : QObject(parent) { scopes().append(this); }

FoldScope::~FoldScope() { scopes().removeAll(this); }

FoldInfo FoldScope::current() { return injectedInfo() ? *injectedInfo() : foldInfoFrom(displayFeatures()); }

void FoldScope::inject(const std::optional<FoldInfo>& info) {
  // Taken before the overwrite, because current() already answers with the injected value
  // afterwards.
  const FoldInfo before = current();
  injectedInfo() = info;
  const FoldInfo after = current();
  // The dismissals are cleared before the signal goes out, so a binding that calls
  // tabletopActiveFor in response sees the empty set.
  if (before.posture == FoldPosture::tabletop && after.posture != FoldPosture::tabletop) {
    if (auto* c = StateContainer::instance()) c->set(tabletopDismissedProvider, QSet<QString>{});
  }
  if (before != after) {
    for (FoldScope* scope : scopes()) emit scope->infoChanged();
  }
}

void FoldScope::dismissTabletop(const QString& routePath) {
  auto* c = StateContainer::instance();
  if (!c) return;
  // Works on a copy and sets it as a new value. A route already in the set changes nothing in it,
  // but the signal is still sent.
  QSet<QString> dismissed = c->read(tabletopDismissedProvider);
  dismissed.insert(routePath);
  c->set(tabletopDismissedProvider, dismissed);
  for (FoldScope* scope : scopes()) emit scope->infoChanged();
}

QVariant FoldScope::splitLayout(const QVariant& localHinge, qreal availableWidth) const {
  std::optional<QRectF> hinge;
  if (localHinge.canConvert<QRectF>() && !localHinge.isNull()) hinge = localHinge.toRectF();
  const auto layout = foldSplitLayout(current(), hinge, availableWidth);
  // A null pointer in the variant reaches QML as null, which callers can tell from a map.
  if (!layout) return QVariant::fromValue(nullptr);
  return QVariantMap{{QStringLiteral("startWidth"), layout->startWidth}, {QStringLiteral("gap"), layout->gap}};
}

bool FoldScope::tabletopActiveFor(const QString& routePath) const {
  auto* c = StateContainer::instance();
  const QSet<QString> dismissed = c ? c->read(tabletopDismissedProvider) : QSet<QString>{};
  return tabletopActive(current(), routePath, dismissed);
}
