#include "app/features/quran/presentation/present/present_stage_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <deque>
#include <utility>

namespace present_stage {

namespace {

int gMeasured = 0;

constexpr std::size_t kCacheSize = 64;

std::deque<std::pair<Input, Layout>>& cache() {
  static std::deque<std::pair<Input, Layout>> entries;
  return entries;
}

bool fits(const QString& text, const QStringList& families, double px, double width, double maxHeight,
          double lineHeight) {
  return lineCount(text, stageFont(families, px), width) * px * lineHeight <= maxHeight;
}

Layout compute(const Input& in) {
  Layout out;
  const double w = std::max(0.0, in.width);
  const double h = std::max(0.0, in.height);
  out.insetX = 0.06 * w;
  out.insetY = 0.06 * h;
  out.nominalPx = baseSize(w, h) * in.scale;
  out.helpShown = w >= 600;
  out.arabicWidth = 0.88 * w;
  out.translationWidth = 0.8 * w;
  const double arabicLimit = (in.translation ? 0.5 : 0.72) * h;
  out.arabicPx = fitSize(in.arabic, in.arabicFamilies, out.nominalPx, out.arabicWidth, arabicLimit, kArabicLineHeight);
  out.arabicLineAdvance = out.arabicPx * kArabicLineHeight;
  out.arabicHeight =
      lineCount(in.arabic, stageFont(in.arabicFamilies, out.arabicPx), out.arabicWidth) * out.arabicLineAdvance;
  out.translationShown = in.translation && !in.translation->isEmpty();
  if (out.translationShown) {
    const QStringList families{in.translationFamily};
    out.gap = 0.5 * out.nominalPx;
    out.translationPx = fitSize(*in.translation, families, kTranslationFactor * out.nominalPx, out.translationWidth,
                                0.22 * h, kTranslationLineHeight);
    out.translationLineAdvance = out.translationPx * kTranslationLineHeight;
    out.translationHeight = lineCount(*in.translation, stageFont(families, out.translationPx), out.translationWidth) *
                            out.translationLineAdvance;
  }
  return out;
}

}  // namespace

QFont stageFont(const QStringList& families, double px) {
  const QScreen* screen =
      qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
  QFont f;
  if (!families.isEmpty()) f.setFamily(families.first());
  f.setFamilies(families);
  // A point size keeps the fraction; Qt turns it back into pixels at the logical resolution.
  f.setPointSizeF(std::max(px, 1.0) * 72.0 / dpi);
  return f;
}

double baseSize(double width, double height) { return std::clamp(std::min(0.06 * width, 0.12 * height), 28.0, 120.0); }

int lineCount(const QString& text, const QFont& font, double width) {
  if (text.isEmpty()) return 0;
  ++gMeasured;
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(Qt::RightToLeft);
  option.setUseDesignMetrics(true);  // as Qt Quick lays out its (non-native) text
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  int lines = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max(1.0, width));
    ++lines;
  }
  layout.endLayout();
  return lines;
}

double fitSize(const QString& text, const QStringList& families, double nominal, double width, double maxHeight,
               double lineHeight) {
  if (text.isEmpty() || nominal <= kSmallestPx) return std::max(nominal, 0.0);
  if (fits(text, families, nominal, width, maxHeight, lineHeight)) return nominal;
  double lo = kSmallestPx;  // fits (or the floor)
  double hi = nominal;      // does not fit
  if (!fits(text, families, lo, width, maxHeight, lineHeight)) return lo;
  while (hi - lo > 0.25) {
    const double mid = (lo + hi) / 2;
    (fits(text, families, mid, width, maxHeight, lineHeight) ? lo : hi) = mid;
  }
  return lo;
}

Layout layout(const Input& input) {
  auto& entries = cache();
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == input; });
  if (found != entries.end()) return found->second;
  Layout out = compute(input);
  entries.emplace_front(input, out);
  if (entries.size() > kCacheSize) entries.pop_back();
  return out;
}

int measuredLayouts() { return gMeasured; }

void clearCache() { cache().clear(); }

}  // namespace present_stage

PresentStageGeometry::PresentStageGeometry(QQuickItem* parent) : QQuickItem(parent) {}

QFont PresentStageGeometry::arabicFont() const {
  return present_stage::stageFont(_shown.arabicFamilies, _layout.arabicPx);
}

QFont PresentStageGeometry::translationFont() const {
  return present_stage::stageFont(QStringList{_shown.translationFamily}, _layout.translationPx);
}

present_stage::Input PresentStageGeometry::input() const {
  QStringList families{_arabicFamily};
  for (const QString& fallback : {QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")}) {
    if (!families.contains(fallback)) families << fallback;
  }
  families.removeAll(QString());
  return {.width = width(),
          .height = height(),
          .scale = _sizeFactor,
          .arabicFamilies = families,
          .arabic = _arabic,
          .translation = _showTranslation ? std::optional<QString>(_translation) : std::nullopt,
          .translationFamily = _translationFamily};
}

void PresentStageGeometry::layoutNow() {
  const present_stage::Input in = input();
  if (_laidOut && in == _shown) return;
  _laidOut = true;
  _shown = in;
  _layout = present_stage::layout(in);
  emit layoutChanged();
}

void PresentStageGeometry::updatePolish() { layoutNow(); }

void PresentStageGeometry::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) polish();
}
