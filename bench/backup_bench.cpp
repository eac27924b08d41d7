// Inspecting a backup of the largest size taken (about 20 MiB: 150,000 prayer-log rows and
// bookmarks with long reflections): decoding (UTF-8 and JSON) and the checks with the row reading
// timed apart, and the peak memory of one whole inspection against the file's size.
#include "app/features/backup/data/backup_validation.h"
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

QByteArray makeBackup() {
  const char* prayers[] = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
  const char* statuses[] = {"prayed", "onTime", "inJamaah", "missed"};
  QByteArray out = R"({"format":"tavrel-backup","version":1,"app":"1.8.3+24","createdAt":"2025-03-14T08:05:09.123Z",)";
  out += R"("prefs":{"s.lat":{"type":"double","value":-6.2},"s.lng":{"type":"double","value":106.8},)";
  out +=
      R"("s.m.iqamah":{"type":"string","value":"{\"fajr\":20,\"isha\":10}"},"s.theme":{"type":"string","value":"dark"}},)";
  out += R"("db":{"bookmarks":[)";
  const QByteArray reflection =
      QByteArray("A long reflection on the verse, written over several evenings. ").repeated(60);
  QByteArray bookmarks;
  for (int i = 1; i <= 2400; ++i) {
    if (i > 1) bookmarks += ',';
    bookmarks += R"({"id":)" + QByteArray::number(i) + R"(,"kind":"quran-ayah","ref":"2:)" +
                 QByteArray::number(i % 286 + 1) + R"(","note":null,"reflection":")" + reflection +
                 R"(","createdAt":)" + QByteArray::number(1700000000000LL + i * 60000LL) + "}";
  }
  out += bookmarks + R"(],"prayer_log":[)";
  const QDate start(1990, 1, 1);
  for (int i = 0; i < 150000; ++i) {
    if (i > 0) out += ',';
    out += R"({"id":)" + QByteArray::number(i + 1) + R"(,"date":")" +
           start.addDays(i / 5).toString(Qt::ISODate).toLatin1() + R"(","prayer":")" + prayers[i % 5] +
           R"(","status":")" + statuses[i % 4] + "\"}";
  }
  out += R"(],"quran_last_read":[{"id":1,"surah":2,"ayah":255,"updatedAt":1700000000000}],"surah_reads":[],)";
  out += R"("khatam_completions":[],"custom_reminders":[]}})";
  return out;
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
  QByteArray bytes = makeBackup();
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
