// Inspecting a backup of the largest size taken (about 20 MiB: 150,000 prayer-log rows and
// bookmarks with long reflections): decoding (UTF-8 and JSON) and the checks with the row reading
// timed apart, and the peak memory of one whole inspection against the file's size.
#include "app/features/backup/data/backup_validation.h"
#include "bench/backup_fixture.h"
#include "bench/bench_util.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
using bench::median;

// The process's peak resident memory in KiB (VmHWM); writing "5" to clear_refs resets it.
long peakKiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}
long currentKiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}
bool resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// This thread's processor time in milliseconds: steadier than the wall clock on a busy machine.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QByteArray bytes = bench::makeBackup(2400, 150000);
  std::printf("backup file: %lld bytes (limit %lld)\n", qlonglong(bytes.size()), qlonglong(kBackupMaxBytes));
  if (bytes.size() > kBackupMaxBytes) {
    std::printf("file too large for the benchmark\n");
    return 1;
  }

  const long base = currentKiB();
  if (!resetPeak()) std::printf("could not reset the peak memory mark\n");
  {
    const Json document = decodeBackup(bytes);
    const auto parsed = backup_detail::parse(document);
    if (parsed.prayerLogRows.size() != 150000) return 1;
  }
  const long peak = peakKiB();
  const double fileMiB = double(bytes.size()) / (1024.0 * 1024.0);
  const double usedMiB = double(peak - base) / 1024.0;
  std::printf("peak memory of one inspection above the file's bytes: %.1f MiB = %.1f x the file (goal <= 8 x)\n",
              usedMiB, usedMiB / fileMiB);

  std::vector<double> decodeMs, parseMs, totalMs, plainMs, decodeCpu, parseCpu;
  for (int run = 0; run < 7; ++run) {
    QElapsedTimer t;
    t.start();
    const double cpu0 = cpuMs();
    const Json document = decodeBackup(bytes);
    const double decoded = double(t.nsecsElapsed()) / 1e6;
    const double cpu1 = cpuMs();
    const BackupSummary s = BackupService(nullptr, nullptr).inspect(document);
    const double total = double(t.nsecsElapsed()) / 1e6;
    decodeCpu.push_back(cpu1 - cpu0);
    parseCpu.push_back(cpuMs() - cpu1);
    if (s.counts[1].second != 150000) return 1;
    decodeMs.push_back(decoded);
    parseMs.push_back(total - decoded);
    totalMs.push_back(total);
  }
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer t;
    t.start();
    const Json plain = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    plainMs.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::printf("(library parse alone, for scale:  median %.1f ms)\n", median(plainMs));
  std::printf("decodeBackup (UTF-8 + JSON):     median %.1f ms (processor %.1f ms)\n", median(decodeMs),
              median(decodeCpu));
  std::printf("_parse (checks + row reading):   median %.1f ms (processor %.1f ms)\n", median(parseMs),
              median(parseCpu));
  std::printf("inspect, whole:                  median %.1f ms (goal <= 400 ms)\n", median(totalMs));

  return 0;
}
