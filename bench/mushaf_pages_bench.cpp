// Mushaf pages: every one of the 604 pages at two body sizes (a 1200x800 spread's page and a
// 500-px window's page). A miss finds the page's size (the fit), lays the page out at it and paints
// it; a hit (the size known) lays out and paints. Beside them, a plain fit of the same text: one
// QTextLayout per segment, no spans, eleven passes of the same bisection; the sizes of both fits
// are compared. Prints the median and slowest page of each, best of three passes.
#include "app/core/util/assets.h"
#include "app/domain/quran/quran_text.h"
#include "app/features/quran/data/mushaf_pages.h"
#include "app/features/quran/presentation/mushaf_fit.h"
#include "app/features/quran/presentation/mushaf_page_layout.h"
#include "app/features/quran/presentation/mushaf_text.h"
#include "app/shared_ui/arabic_text.h"
#include "bench/bench_util.h"

#include <QElapsedTimer>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

struct Figures {
  double median = 1e9, slowest = 1e9;
};

template <typename Fn>
Figures timed(Fn one) {
  Figures best;
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<double> times;
    for (int page = 1; page <= kMushafPageCount; ++page) {
      QElapsedTimer t;
      t.start();
      one(page);
      times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    best.median = std::min(best.median, bench::median(times));
    best.slowest = std::min(best.slowest, *std::max_element(times.begin(), times.end()));
  }
  return best;
}

// The plain page: every segment's ayahs with their markers as one justified paragraph, lines one
// advance apart, and the ink above the first line and below the last.
qreal plainHeight(const QList<mushaf::SegmentText>& segments, const mushaf::PageLook& look, qreal size, qreal width) {
  const QFont font = arabicFont(look.families, size);
  const qreal advance = size * look.lineHeight;
  // The height of a right-to-left paragraph: its lines, one advance each.
  const auto paragraph = [&](const QString& text, Qt::Alignment alignment) {
    QTextLayout layout(text, font);
    QTextOption option(alignment);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    qreal lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, lines + (advance - line.height()) / 2));
      lines += advance;
    }
    layout.endLayout();
    // With the ink that reaches above the first line and below the last.
    const auto ink = [&](int l) {
      QRectF r;
      for (const QGlyphRun& run : layout.lineAt(l).glyphRuns()) r = r.united(run.boundingRect());
      return r;
    };
    if (layout.lineCount() == 0) return lines;
    const QRectF first = ink(0);
    const QRectF last = ink(layout.lineCount() - 1);
    return lines + (first.isNull() ? 0 : std::max<qreal>(0, -first.top())) +
           (last.isNull() ? 0 : std::max<qreal>(0, last.bottom() - lines));
  };
  qreal height = 0;
  for (const auto& s : segments) {
    if (s.segment.from == 1) {
      height += 1.9 * size;
      if (s.segment.surah != 1 && s.segment.surah != 9) height += paragraph(mushaf::bismillah(), Qt::AlignHCenter);
    }
    QString text;
    for (int i = 0; i < s.arabic.size(); ++i)
      text += s.arabic[i].trimmed() + QStringLiteral(" ۝") + mushaf::arabicIndic(s.segment.from + i) + u' ';
    height += paragraph(text, Qt::AlignJustify);
  }
  return height;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  registerAppFonts();

  std::map<int, QList<Ayah>> surahs;
  for (int s = 1; s <= 114; ++s) surahs[s] = bench::wait(QuranText::ayahsForSurah(s));
  std::vector<QList<mushaf::SegmentText>> pages(kMushafPageCount + 1);
  for (int p = 1; p <= kMushafPageCount; ++p) {
    for (const PageSegment& seg : segmentsOnPage(p)) {
      mushaf::SegmentText t{seg, {}, {}};
      for (int n = seg.from; n <= seg.to; ++n) t.arabic << surahs[seg.surah].at(n - 1).arabic;
      pages[p] << t;
    }
  }
  mushaf::PageLook look;
  look.families = {QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")};
  look.lineHeight = 1.9;

  const struct {
    const char* name;
    QSize body;
  } sizes[] = {{"spread page", {544, 678}}, {"500-px window", {412, 638}}};
  std::printf("mushaf pages: 604 pages, fit + layout + paint (miss), layout + paint (hit)\n");
  for (const auto& size : sizes) {
    const qreal w = size.body.width();
    const qreal h = size.body.height();
    const qreal hi = mushaf::fitUpperBound(w, 28);
    std::vector<qreal> fitted(kMushafPageCount + 1);
    QImage image(size.body, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&](int page, qreal px) {
      mushaf::PageBody body;
      body.layout(page, pages[page], look, px, w);
      image.fill(Qt::white);
      QPainter painter(&image);
      body.draw(&painter, QPointF(0, 0));
    };
    const Figures miss = timed([&](int page) {
      fitted[page] =
          mushaf::fitFontSize([&](qreal px) { return mushaf::measure(page, pages[page], look, px, w); }, h, hi, 14, w);
      paint(page, fitted[page]);
    });
    const Figures hit = timed([&](int page) { paint(page, fitted[page]); });
    std::vector<qreal> plainFitted(kMushafPageCount + 1);
    const Figures plain = timed([&](int page) {
      plainFitted[page] =
          mushaf::fitFontSize([&](qreal px) { return plainHeight(pages[page], look, px, w); }, h, hi, 14, w);
    });
    // Equal sizes: the plain fit's and the page's; and no page fitted above the smallest size
    // overflows when laid out at it.
    int equal = 0;
    int overflowing = 0;
    for (int p = 1; p <= kMushafPageCount; ++p) {
      equal += std::abs(fitted[p] - plainFitted[p]) < 0.01 ? 1 : 0;
      mushaf::PageBody body;
      body.layout(p, pages[p], look, fitted[p], w);
      if (fitted[p] > 14 && body.height() > h + 1) ++overflowing;
    }
    std::printf(
        "  %-14s miss median %6.2f ms slowest %6.2f ms | hit median %5.2f ms slowest %5.2f ms | "
        "plain fit median %5.2f ms | equal sizes %d of 604 | fitted pages overflowing %d\n",
        size.name, miss.median, miss.slowest, hit.median, hit.slowest, plain.median, equal, overflowing);
  }
  return 0;
}
