// Content packs: a 200 MB archive of 5,000 files. The SHA-256 beside `sha256sum` on the same file,
// unpacking beside `unzip -q` into an empty folder (runs alternate, medians of three), then one
// whole download and install from the fixture server, run in a child process so that its buffers
// do not count: the client's memory growth and the longest step on the interface thread.
//
//   bench_packs            the figures
//   bench_packs --serve F  (internal) serves file F on 127.0.0.1 and prints the port
#include "app/core/remote/fetch_whole.h"
#include "app/core/storage/app_database.h"
#include "app/domain/content_packs/pack_files.h"
#include "app/domain/content_packs/pack_repository.h"
#include "bench/bench_util.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/pack_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kFiles = 5000;
constexpr qint64 kFileBytes = 40 * 1024;  // 5,000 × 40 KiB ≈ 200 MB

// A status field of this process in KiB ("VmRSS", "VmHWM").
qint64 statusKiB(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong();
  }
  return -1;
}

void resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double runTool(const QString& program, const QStringList& args) {
  QElapsedTimer t;
  t.start();
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(program, args);
  p.waitForFinished(-1);
  return double(t.nsecsElapsed()) / 1e6;
}

// Text-like content that compresses as pack files do (JSON of words), varied per file.
QByteArray fileContent(int index) {
  QByteArray out;
  out.reserve(int(kFileBytes));
  QRandomGenerator random(quint32(index) + 1);
  static const char* words[] = {"hadith", "narrated", "said", "prophet", "prayer",
                                "the",    "and",      "of",   "book",    "chapter"};
  while (out.size() < kFileBytes) {
    out += words[random.bounded(10)];
    out += random.bounded(8) == 0 ? "\",\n\"" : " ";
    if (random.bounded(4) == 0) out += QByteArray::number(random.bounded(100000));
  }
  out.truncate(int(kFileBytes));
  return out;
}

int serve(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return 1;
  HttpFixtureServer server;
  server.setFallback(FixtureAnswer::file(f.readAll()));
  std::printf("%d\n", int(server.port()));
  std::fflush(stdout);
  return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc == 3 && qstrcmp(argv[1], "--serve") == 0) return serve(QString::fromLocal8Bit(argv[2]));

  QTemporaryDir dir;
  const QString zip = dir.filePath(QStringLiteral("pack.zip"));
  {
    QList<pack_fixtures::ZipEntry> entries;
    entries.reserve(kFiles);
    for (int i = 0; i < kFiles; ++i) {
      entries.append({QStringLiteral("books/%1/%2.json").arg(i / 100).arg(i), fileContent(i)});
    }
    QElapsedTimer t;
    t.start();
    if (!pack_fixtures::writeZip(zip, entries, /*store=*/true)) return 1;
    std::printf("archive: %d files, %.1f MB uncompressed, %.1f MB on disk, made in %lld ms\n", kFiles,
                double(kFiles * kFileBytes) / 1048576.0, double(QFileInfo(zip).size()) / 1048576.0, t.elapsed());
  }

  std::vector<double> ours, theirs;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer t;
    t.start();
    const QString digest = sha256OfFile(zip);
    ours.push_back(double(t.nsecsElapsed()) / 1e6);
    theirs.push_back(runTool(QStringLiteral("sha256sum"), {zip}));
    if (digest.size() != 64) return 1;
  }
  std::printf("sha256: ours median %.0f ms, sha256sum median %.0f ms (%.2fx)\n", bench::median(ours),
              bench::median(theirs), bench::median(ours) / bench::median(theirs));

  ours.clear();
  theirs.clear();
  for (int run = 0; run < 3; ++run) {
    const QString a = dir.filePath(QStringLiteral("ours%1").arg(run));
    const QString b = dir.filePath(QStringLiteral("unzip%1").arg(run));
    QElapsedTimer t;
    t.start();
    pack_archive::unpack(zip, a);
    ours.push_back(double(t.nsecsElapsed()) / 1e6);
    theirs.push_back(runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), b}));
    QDir(a).removeRecursively();
    QDir(b).removeRecursively();
  }
  std::printf("unpack: ours median %.0f ms, unzip -q median %.0f ms (%.2fx)\n", bench::median(ours),
              bench::median(theirs), bench::median(ours) / bench::median(theirs));

  // The whole download and install, with the server in a child process.
  QProcess server;
  server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--serve"), zip});
  if (!server.waitForReadyRead(60000)) return 1;
  const int port = server.readLine().trimmed().toInt();
  {
    auto db = std::make_shared<AppDatabase>(dir.filePath(QStringLiteral("docs")));
    bench::wait(db->count(db->installedPacks()));  // opened before the measurement
    DownloadOptions options = PackDownloader::defaultOptions();
    // The program's one client has made requests long before a pack is installed: warm this one up.
    auto client = std::make_shared<QNetworkAccessManager>();
    fetchWhole(
        client, QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/warm").arg(port))), std::chrono::seconds(10),
        [](const WholeAnswer&) {}, FetchVerb::head);
    while (fetchesInFlight() > 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto repo = std::make_shared<PackRepository>(
        db, std::make_shared<PackDownloader>(client, options),
        std::make_shared<PackInstaller>(db, dir.filePath(QStringLiteral("docs/packs"))),
        dir.filePath(QStringLiteral("tmp")));
    PackEntry entry;
    entry.id = QStringLiteral("bench");
    entry.type = PackType::hadith;
    entry.title = {{QStringLiteral("en"), QStringLiteral("Bench")}};
    entry.version = 1;
    entry.sha256 = sha256OfFile(zip);
    entry.url = QStringLiteral("http://127.0.0.1:%1/pack.zip").arg(port);

    // The longest stretch between two ticks of a 1 ms timer is the longest step on this thread.
    QElapsedTimer t;
    QElapsedTimer gap;
    double longest = 0;
    double longestAt = 0;
    double lastProgress = 0;
    double longestProgress = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const double g = double(gap.nsecsElapsed()) / 1e6 - 1.0;
      if (g > longest) {
        longest = g;
        longestAt = double(t.elapsed());
        longestProgress = lastProgress;
      }
      gap.restart();
    });
    const qint64 before = statusKiB("VmRSS:");
    resetPeak();
    t.start();
    gap.start();
    ticker.start();
    auto done = repo->download(entry, [&lastProgress](double f) { lastProgress = f; });
    bench::wait(done);
    ticker.stop();
    const qint64 ms = t.elapsed();
    const qint64 peak = statusKiB("VmHWM:");
    try {
      done.waitForFinished();
    } catch (const std::exception& e) {
      std::printf("install failed: %s\n", e.what());
      return 1;
    }
    std::printf("download and install: %lld ms; memory growth %.1f MB (peak %.1f MB over %.1f MB)\n", ms,
                double(peak - before) / 1024.0, double(peak) / 1024.0, double(before) / 1024.0);
    std::printf("longest step on the interface thread: %.1f ms (at %.0f ms, download at %.0f %%)\n", longest, longestAt,
                longestProgress * 100);
    db->close();
  }
  server.kill();
  server.waitForFinished();
  return 0;
}
