#pragma once

#include "app/core/state/state_container.h"

#include <QObject>
#include <QQmlEngine>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// Postures of foldable screens. Desktop screens report no folds or hinges, so the posture there is
// always `none`; the types stay so that screens written for folding devices run unchanged.

enum class FoldPosture { none, flat, book, tabletop };
QString foldPostureName(FoldPosture posture);  // "none", "flat", "book", "tabletop"

struct FoldInfo {
  FoldPosture posture = FoldPosture::none;
  std::optional<QRectF> hinge;  // in logical pixels of the window

  bool operator==(const FoldInfo& o) const { return posture == o.posture && hinge == o.hinge; }
  bool operator!=(const FoldInfo& o) const { return !(*this == o); }
  QString toString() const;  // "FoldInfo(FoldPosture.none, null)"
};

// A display feature as the platform reports it with the screen metrics.
struct DisplayFeature {
  enum class Type { fold, hinge, cutout };
  enum class State { unknown, postureFlat, postureHalfOpened };
  Type type = Type::fold;
  State state = State::unknown;
  QRectF bounds;
};

// The posture from the display features, in the order reported.
FoldInfo foldInfoFrom(const std::vector<DisplayFeature>& features);

// Routes that have a tabletop layout: "/home", "/mushaf", "/qibla", "/tasbih".
const QSet<QString>& tabletopRoutes();

// True when the device stands half-folded, the route has a tabletop layout and the user did not
// close it.
bool tabletopActive(const FoldInfo& info, const QString& routePath, const QSet<QString>& dismissed);

// The routes whose tabletop layout the user closed; replaced, never changed in place.
extern Provider<QSet<QString>> tabletopDismissedProvider;

// Two panes at a vertical hinge: the width of the start pane, the gap of the hinge and where the
// end pane starts, laid out from left to right. Nothing when the hinge does not allow a split.
struct FoldSplitLayout {
  qreal startWidth = 0;
  qreal gap = 0;
};
std::optional<FoldSplitLayout> foldSplitLayout(const FoldInfo& info, const std::optional<QRectF>& localHinge,
                                               qreal availableWidth);

// The fold information every view reads. The desktop reports no display features, so `posture`
// is "none" and there is no hinge, unless a test or a screenshot injects a posture.
class FoldScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString posture READ posture NOTIFY infoChanged)
  Q_PROPERTY(QVariant hinge READ hinge NOTIFY infoChanged)  // a rect, or null
 public:
  explicit FoldScope(QObject* parent = nullptr);
  ~FoldScope() override;

  static FoldInfo of() { return current(); }
  // The desktop's display features: none.
  static std::vector<DisplayFeature> displayFeatures() { return {}; }
  static FoldInfo current();
  // Replaces the reported fold information (tests and screenshots: the desktop never stands
  // half-folded); none goes back to the display's. Leaving the tabletop posture forgets the
  // routes whose tabletop layout was closed.
  static void inject(const std::optional<FoldInfo>& info);

  QString posture() const { return foldPostureName(current().posture); }
  QVariant hinge() const {
    const auto h = current().hinge;
    return h ? QVariant(*h) : QVariant();
  }
  Q_INVOKABLE bool tabletopActiveFor(const QString& routePath) const;
  // `foldSplitLayout` of the current posture for a hinge given in the caller's coordinates:
  // {startWidth, gap}, or null when the panes do not split.
  Q_INVOKABLE QVariant splitLayout(const QVariant& localHinge, qreal availableWidth) const;
  // The tabletop layout's close button: the route shows its normal view until the posture ends.
  Q_INVOKABLE void dismissTabletop(const QString& routePath);

 signals:
  void infoChanged();
};
