// Share cards: the image card of 2:282 (the longest ayah, capped at 1920 px) and of 2:255 in
// English, with the shipped fonts loaded and one warm-up render. Prints the median render time,
// and the median time to encode the PNG and write it through QSaveFile, at the share level and,
// for comparison, at Qt's default PNG level (with the file sizes).
#include "app/core/util/assets.h"
#include "app/domain/quran/ayah_share.h"
#include "app/shared_ui/share_ayah.h"
#include "bench/bench_util.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int kRuns = 15;

double medianMs(const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    work();
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

QByteArray defaultPng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.write(image);
  return bytes;
}

bool save(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}
}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  registerAppFonts();
  const QList<Ayah> baqarah = bench::wait(QuranText::ayahsForSurah(2));
  QTemporaryDir dir;
  for (const int n : {282, 255}) {
    const SharePayload payload = ayahSharePayload(baqarah.at(n - 1), QStringLiteral("en"));
    ShareCard::render(payload);  // warm-up: glyph caches, font look-up
    ShareCardImage card;
    const double render = medianMs([&] { card = ShareCard::render(payload); });
    const QString path = dir.filePath(shareFileName(payload.reference));
    QByteArray fast;
    QByteArray slow;
    const double fastMs = medianMs([&] {
      fast = encodeSharePng(card.image);
      save(path, fast);
    });
    const double slowMs = medianMs([&] {
      slow = defaultPng(card.image);
      save(path, slow);
    });
    std::printf(
        "2:%d card %dx%d (own height %.0f): render %.1f ms; encode+write %.1f ms (%lld KB), "
        "Qt default level %.1f ms (%lld KB)\n",
        n, card.image.width(), card.image.height(), card.contentHeight, render, fastMs,
        static_cast<long long>(fast.size() / 1024), slowMs, static_cast<long long>(slow.size() / 1024));
  }
  return 0;
}
