// Tajweed verses: for every ayah of surah 2 (the shipped Uthmani text, a rule group around every
// third word, the ayah-end marker), parse the markup, lay it out at 28 px in a 700-px column and
// paint it into an image; beside it the same ayahs as plain Arabic text through the same layout.
// Prints the median and the slowest ayah and the whole surah, best of several passes, the layout
// and the painting of each apart, and the ratio of the two surahs (goal at most 1.1).
#include "app/core/util/assets.h"
#include "app/features/quran/presentation/tajweed_paragraph.h"
#include "app/features/quran/presentation/tajweed_rules.h"
#include "app/shared_ui/arabic_text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const QStringList kClasses = {"ghunnah", "ikhafa", "qalaqah", "madda_normal", "idgham_wo_ghunnah", "laam_shamsiyah"};

QString arabicDigits(int n) {
  QString s = QString::number(n);
  for (QChar& c : s) c = QChar(0x0660 + (c.unicode() - '0'));
  return s;
}

// Markup of one ayah: every third word inside a rule segment, then the end marker.
QString markupOf(const QString& ayah, int number) {
  const QStringList words = ayah.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList out;
  for (int i = 0; i < words.size(); ++i) {
    if (i % 3 == 2) {
      out << QStringLiteral("<tajweed class=%1>%2</tajweed>").arg(kClasses[i % kClasses.size()], words[i]);
    } else {
      out << words[i];
    }
  }
  return out.join(QLatin1Char(' ')) + QStringLiteral("<span class=end>%1</span>").arg(arabicDigits(number));
}

struct Figures {
  double median = 0, slowest = 0, total = 0;
};

template <typename Fn>
Figures measure(int count, Fn one) {
  Figures best{1e9, 1e9, 1e9};
  for (int pass = 0; pass < 7; ++pass) {
    std::vector<double> times;
    QElapsedTimer whole;
    whole.start();
    for (int i = 0; i < count; ++i) {
      QElapsedTimer t;
      t.start();
      one(i);
      times.push_back(t.nsecsElapsed() / 1e6);
    }
    const double total = whole.nsecsElapsed() / 1e6;
    std::sort(times.begin(), times.end());
    if (total < best.total) best = {times[times.size() / 2], times.back(), total};
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  registerAppFonts();

  QFile file(assetPath(QStringLiteral("quran/uthmani.txt")));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "no Qur'an text\n");
    return 1;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  const QStringList surah2 = lines.mid(7, 286);
  QStringList markup;
  for (int i = 0; i < surah2.size(); ++i) markup << markupOf(surah2[i], i + 1);

  const qreal px = 28.0;
  const QFont font = arabicFont({"Amiri Quran", "Amiri", "Source Serif 4"}, px);
  const qreal advance = px * 1.9;
  const auto labelFor = [](const QString& letters, const QString& ruleClass) {
    return letters + QStringLiteral(", ") + tajweedRuleLabel(ruleClass, QStringLiteral("en"));
  };
  // A painted item's own image: the column's width and the paragraph's height.
  QImage image(700, 1200, QImage::Format_ARGB32_Premultiplied);
  const auto paint = [&image](const TajweedParagraph& p) {
    const int h = std::min(image.height(), static_cast<int>(std::ceil(p.height())));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 700, h, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::TextAntialiasing);
    p.draw(&painter, Qt::white);
  };

  const Figures tajweed = measure(static_cast<int>(markup.size()), [&](int i) {
    TajweedParagraph p;
    p.layout(parseTajweedSpans(markup[i], true, labelFor), font, advance, 700);
    paint(p);
  });
  const Figures plain = measure(static_cast<int>(surah2.size()), [&](int i) {
    TajweedParagraph p;
    p.layout({TajweedSpan{.text = surah2[i]}}, font, advance, 700);
    paint(p);
  });
  std::vector<TajweedParagraph> laidOut(markup.size());
  const Figures layoutOnly = measure(static_cast<int>(markup.size()), [&](int i) {
    laidOut[i].layout(parseTajweedSpans(markup[i], true, labelFor), font, advance, 700);
  });
  const Figures paintOnly = measure(static_cast<int>(markup.size()), [&](int i) { paint(laidOut[i]); });
  std::vector<TajweedParagraph> plainLaidOut(surah2.size());
  const Figures plainLayout = measure(static_cast<int>(surah2.size()), [&](int i) {
    plainLaidOut[i].layout({TajweedSpan{.text = surah2[i]}}, font, advance, 700);
  });
  const Figures plainPaint = measure(static_cast<int>(surah2.size()), [&](int i) { paint(plainLaidOut[i]); });
  const Figures parseOnly =
      measure(static_cast<int>(markup.size()), [&](int i) { (void)parseTajweedSpans(markup[i], true, labelFor); });

  std::printf("surah 2, %lld ayahs, 28 px, 700-px column (best of 7 passes)\n", static_cast<long long>(markup.size()));
  std::printf("tajweed parse+layout+paint: median %.3f ms, slowest %.3f ms, surah %.1f ms\n", tajweed.median,
              tajweed.slowest, tajweed.total);
  std::printf("parse only:                 median %.4f ms, surah %.2f ms\n", parseOnly.median, parseOnly.total);
  std::printf("  of which parse+layout:     median %.3f ms, surah %.1f ms\n", layoutOnly.median, layoutOnly.total);
  std::printf("  of which paint:            median %.3f ms, surah %.1f ms\n", paintOnly.median, paintOnly.total);
  std::printf("plain Arabic layout+paint:  median %.3f ms, slowest %.3f ms, surah %.1f ms\n", plain.median,
              plain.slowest, plain.total);
  std::printf("  of which layout:           median %.3f ms, surah %.1f ms\n", plainLayout.median, plainLayout.total);
  std::printf("  of which paint:            median %.3f ms, surah %.1f ms\n", plainPaint.median, plainPaint.total);
  std::printf("ratio, tajweed to plain:    %.2f\n", tajweed.total / plain.total);
  return 0;
}
