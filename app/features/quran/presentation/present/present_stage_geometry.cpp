#include "app/features/quran/presentation/present/present_stage_geometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

namespace present_stage {

namespace {

int gMeasured = 0;

constexpr std::size_t kCacheSize = 64;

std::deque<std::pair<Input, Layout>>& cache() {
  static std::deque<std::pair<Input, Layout>> entries;
  return entries;
}

// fitSize, also giving the line count at the size found.
std::pair<double, int> fitWithLines(const QString& text, const QStringList& families, double nominal, double width,
                                    double maxHeight, double lineHeight);

constexpr double kStep = 0.25;

// The advances of the space-separated words of a text and of one space, at one size.
struct WordWidths {
  std::vector<double> words;
  double space = 0;
};

// Measured in place on one unwrapped line, so joining and the marks at word ends count as in
// the wrapped text; the words are the pieces between the spaces the layout may break at.
WordWidths measureWords(const QString& text, const QFont& font) {
  ++gMeasured;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setUseDesignMetrics(true);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  WordWidths out;
  if (!line.isValid()) return out;
  const auto x = [&line](int position) { return line.cursorToX(position); };
  int start = 0;
  double spaces = 0;
  int spaceCount = 0;
  for (int i = 0; i <= text.size(); ++i) {
    // A space is a break unless a mark follows it (a pause mark after a space stays with it).
    if (i < text.size() && (text[i] != u' ' || (i + 1 < text.size() && text[i + 1].isMark()))) continue;
    if (i > start) out.words.push_back(std::abs(x(i) - x(start)));
    if (i < text.size()) {
      spaces += std::abs(x(i + 1) - x(i));
      ++spaceCount;
    }
    start = i + 1;
  }
  out.space = spaceCount > 0 ? spaces / spaceCount : 0;
  return out;
}

// Greedy breaking at spaces (a word wider than the line is cut anywhere), with the widths scaled.
int estimatedLines(const WordWidths& w, double scale, double width) {
  if (w.words.empty()) return 0;
  int lines = 1;
  double used = 0;
  for (const double word : w.words) {
    const double advance = word * scale;
    if (used == 0) {
      used = advance;
    } else if (used + w.space * scale + advance <= width) {
      used += w.space * scale + advance;
      continue;
    } else {
      ++lines;
      used = advance;
    }
    while (used > width) {  // cut anywhere
      ++lines;
      used -= width;
    }
  }
  return lines;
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
    const auto [px, lines] = fitWithLines(*in.translation, families, kTranslationFactor * out.nominalPx,
                                          out.translationWidth, 0.22 * h, kTranslationLineHeight);
    out.translationPx = px;
    out.translationLineAdvance = out.translationPx * kTranslationLineHeight;
    out.translationHeight = lines * out.translationLineAdvance;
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

namespace {
std::pair<double, int> fitWithLines(const QString& text, const QStringList& families, double nominal, double width,
                                    double maxHeight, double lineHeight) {
  std::map<double, int> counted;
  const auto linesAt = [&](double px) {
    const auto it = counted.find(px);
    return it != counted.end() ? it->second : counted[px] = lineCount(text, stageFont(families, px), width);
  };
  const auto result = [&](double px) { return std::pair(px, linesAt(px)); };
  if (text.isEmpty() || nominal <= kSmallestPx) return result(std::max(nominal, 0.0));
  const auto fitsNow = [&](double px) { return linesAt(px) * px * lineHeight <= maxHeight; };
  // An estimate first: the words measured once at the nominal size (with design metrics their
  // advances scale with the size), broken into lines as the layout breaks them, for any size.
  const WordWidths words = measureWords(text, stageFont(families, nominal));
  const auto estimateFits = [&](double px) {
    return estimatedLines(words, px / nominal, width) * px * lineHeight <= maxHeight;
  };
  double lo = kSmallestPx;
  double hi = nominal;
  if (estimateFits(nominal)) {
    lo = nominal;
  } else {
    while (hi - lo > kStep) {
      const double mid = (lo + hi) / 2;
      (estimateFits(mid) ? lo : hi) = mid;
    }
  }
  // The real layout decides. Lines never get more as the size shrinks, so a real count of n
  // lines at a size bounds the answer by the size at which n lines fill the height exactly:
  // a narrow range is left for bisection over real layouts (usually none or two steps).
  const auto exactFor = [&](int lines) { return maxHeight / (std::max(lines, 1) * lineHeight); };
  const int n = linesAt(lo);
  if (n * lo * lineHeight <= maxHeight) {
    if (lo >= nominal) return result(nominal);
    hi = std::min(nominal, exactFor(n));
    if (hi - lo <= kStep || !fitsNow(std::min(nominal, lo + kStep))) return result(lo);
    if (fitsNow(hi)) return result(hi);
    lo += kStep;
  } else {
    hi = lo;
    lo = std::max(kSmallestPx, exactFor(n));  // fits: no more than n lines at a smaller size
    if (lo == kSmallestPx && !fitsNow(lo)) return result(lo);
  }
  while (hi - lo > kStep) {
    const double mid = (lo + hi) / 2;
    (fitsNow(mid) ? lo : hi) = mid;
  }
  return result(lo);
}
}  // namespace

double fitSize(const QString& text, const QStringList& families, double nominal, double width, double maxHeight,
               double lineHeight) {
  return fitWithLines(text, families, nominal, width, maxHeight, lineHeight).first;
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

void PresentStageBlock::hold(const present_stage::Input& input, const present_stage::Layout& layout) {
  _input = input;
  _layout = layout;
  emit changed();
}

void PresentStageBlock::setShown(bool shown) {
  if (_shown == shown) return;
  _shown = shown;
  emit shownChanged();
}

QFont PresentStageBlock::arabicFont() const {
  return _input ? present_stage::stageFont(_input->arabicFamilies, _layout.arabicPx) : QFont();
}

QFont PresentStageBlock::translationFont() const {
  return _input ? present_stage::stageFont(QStringList{_input->translationFamily}, _layout.translationPx) : QFont();
}

PresentStageGeometry::PresentStageGeometry(QQuickItem* parent) : QQuickItem(parent) {
  for (PresentStageBlock*& block : _blocks) block = new PresentStageBlock(this);
}

QQmlListProperty<PresentStageBlock> PresentStageGeometry::blocks() {
  using List = QQmlListProperty<PresentStageBlock>;
  using Blocks = std::array<PresentStageBlock*, 3>;
  return {this, &_blocks, [](List*) { return qsizetype(std::tuple_size_v<Blocks>); },
          [](List* list, qsizetype i) { return static_cast<Blocks*>(list->data)->at(std::size_t(i)); }};
}

PresentStageBlock* PresentStageGeometry::shownBlock() const {
  const auto it = std::find_if(_blocks.begin(), _blocks.end(), [](const PresentStageBlock* b) { return b->shown(); });
  return it != _blocks.end() ? *it : nullptr;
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
  // The block that held this ayah ahead is shown as it is; else one not kept for a move gets it.
  PresentStageBlock* next = place(in, upcomingInputs(in), true);
  for (PresentStageBlock* block : _blocks) block->setShown(block == next);
  emit layoutChanged();
  scheduleUpcoming();
}

void PresentStageGeometry::updatePolish() { layoutNow(); }

void PresentStageGeometry::setUpcoming(const QStringList& texts) {
  if (texts == _upcoming) return;
  _upcoming = texts;
  emit upcomingChanged();
  if (_laidOut) scheduleUpcoming();
}

// After the frame that shows the new layout, not before it.
void PresentStageGeometry::scheduleUpcoming() {
  if (_upcomingScheduled || _upcoming.isEmpty()) return;
  _upcomingScheduled = true;
  QTimer::singleShot(0, this, [this] {
    _upcomingScheduled = false;
    layOutUpcoming();
  });
}

std::vector<present_stage::Input> PresentStageGeometry::upcomingInputs(const present_stage::Input& base) const {
  std::vector<present_stage::Input> out;
  present_stage::Input in = base;
  for (qsizetype i = 0; i + 1 < _upcoming.size(); i += 2) {
    in.arabic = _upcoming[i];
    if (in.translation) in.translation = _upcoming[i + 1];
    if (!in.arabic.isEmpty()) out.push_back(in);
  }
  return out;
}

PresentStageBlock* PresentStageGeometry::place(const present_stage::Input& in,
                                               const std::vector<present_stage::Input>& keep, bool replacingShown) {
  const auto kept = [&](const PresentStageBlock* block) {
    return block->input() && std::find(keep.begin(), keep.end(), *block->input()) != keep.end();
  };
  PresentStageBlock* free = nullptr;
  for (PresentStageBlock* block : _blocks) {
    if (block->input() == in) return block;
    if (kept(block) || (block->shown() && !replacingShown)) continue;
    if (!free || (free->shown() && !block->shown())) free = block;  // the shown block last
  }
  // Three blocks hold the shown ayah and its two neighbours: one is free unless `keep` is longer,
  // and then the shown ayah goes in the last block and an upcoming text in none.
  if (!free) {
    if (!replacingShown) return nullptr;
    free = _blocks.back();
  }
  free->hold(in, present_stage::layout(in));
  return free;
}

void PresentStageGeometry::layOutUpcoming() {
  const std::vector<present_stage::Input> keep = upcomingInputs(input());
  for (const present_stage::Input& in : keep) place(in, keep, false);
}

void PresentStageGeometry::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) polish();
}
